// Sweep tests against hand-worked contact times.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Shapes.h"

using namespace engine;
using engine::physics::Shape;

namespace {

// The start pose is the mover's pose minus motion, and time is the share of motion covered at
// first contact, from 0 at the start to 1 at the end. A negative time marks a hit whose moment is
// not compared.
struct SweepCase {
    const char* what;
    Shape mover;  // at its end pose
    Vector3 motion;
    Shape other;
    bool hit;
    float time;
    bool overlapAtEnd;
};

TEST(Shapes, SweepsFindTheFirstMomentOfContact) {
    Quaternion none = Quaternion::Identity();
    Vector3 unit{0.5f, 0.5f, 0.5f};
    // The first box travels from z -5 to 5 and touches when its centre is at -1, after 4 of 10
    // units, so 0.4. The spheres' centres pass 0.8 apart and their radii add up to 1, so they
    // touch 0.6 before the middle: 4.4 / 10 = 0.44. Beside the box edge the sphere is 0.3 off on
    // both axes; 0.09 + 0.09 = 0.18 is below 0.25, so it hits, while 0.4 off gives 0.32 and
    // misses.
    const SweepCase cases[] = {
        {"box into box",
         Shape::Box({0, 0, 5}, none, unit),
         {0, 0, 10},
         Shape::Box({}, none, unit),
         true,
         0.4f,
         false},
        {"box into a box turned 45 degrees",
         Shape::Box({0, 0, 5}, none, unit),
         {0, 0, 10},
         Shape::Box({}, Quaternion::Euler(0, 45, 0), unit),
         true,
         (5 - 0.5f - std::sqrt(0.5f)) / 10,
         false},
        {"box ends inside",
         Shape::Box({0, 0, 0.2f}, none, unit),
         {0, 0, 10},
         Shape::Box({}, none, unit),
         true,
         0.88f,
         true},
        {"box misses beside",
         Shape::Box({1.2f, 0, 5}, none, unit),
         {0, 0, 10},
         Shape::Box({}, none, unit),
         false,
         0,
         false},
        {"sphere past a sphere",
         Shape::Sphere({5, 0, 0}, 0.5f),
         {10, 0, 0},
         Shape::Sphere({0, 0.8f, 0}, 0.5f),
         true,
         0.44f,
         false},
        {"sphere wide of a sphere",
         Shape::Sphere({5, 0, 0}, 0.5f),
         {10, 0, 0},
         Shape::Sphere({0, 1.1f, 0}, 0.5f),
         false,
         0,
         false},
        {"sphere along a box edge",
         Shape::Sphere({1.3f, 1.3f, 5}, 0.5f),
         {0, 0, 10},
         Shape::Box({}, none, {1, 1, 1}),
         true,
         (5 - 1 - std::sqrt(0.25f - 0.18f)) / 10,
         false},
        {"sphere past a box corner",
         Shape::Sphere({1.4f, 1.4f, 5}, 0.5f),
         {0, 0, 10},
         Shape::Box({}, none, {1, 1, 1}),
         false,
         0,
         false},
        {"box past a sphere",
         Shape::Box({5, 0, 0}, none, unit),
         {10, 0, 0},
         Shape::Sphere({0, 0.8f, 0}, 0.5f),
         true,
         0.41f,
         false},  // the sphere meets the top edge 0.4 out
        {"tilted box through a thin gate",
         Shape::Box({0, 0, 10}, Quaternion::Euler(30, 0, 45), unit),
         {0, 0, 20},
         Shape::Box({}, none, {2, 2, 0.005f}),
         true,
         -1,
         false},
        {"resting, apart",
         Shape::Box({0, 0, 2}, none, unit),
         {},
         Shape::Box({}, none, unit),
         false,
         0,
         false},
        {"resting, overlapping",
         Shape::Box({0, 0, 0.9f}, none, unit),
         {},
         Shape::Box({}, none, unit),
         true,
         0,
         true},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.what);
        physics::SweepResult r = physics::Sweep(c.mover, c.motion, c.other);
        EXPECT_EQ(r.hit, c.hit);
        EXPECT_EQ(r.overlapAtEnd, c.overlapAtEnd);
        if (c.hit && c.time >= 0) {
            EXPECT_NEAR(r.time, c.time, 1e-3f);
        }
        // Overlap looks at the end pose alone, so it has to agree with the sweep's flag even where
        // the mover hit on the way and came out again.
        EXPECT_EQ(physics::Overlap(c.mover, c.other), c.overlapAtEnd);
    }
}

TEST(Shapes, BoundsHoldTurnedBoxes) {
    Shape box = Shape::Box({1, 2, 3}, Quaternion::Euler(0, 45, 0), {1, 1, 1});
    physics::Aabb b = box.bounds();
    // Turned 45 degrees about y, a box of half size 1 reaches the square root of 2 along x and z
    // but still 1 along y. Subtracting the centre leaves just the reach.
    EXPECT_NEAR(b.max.x - 1, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.max.y - 2, 1, 1e-4f);
    EXPECT_NEAR(b.min.z - 3, -std::sqrt(2.0f), 1e-4f);
}

}  // namespace
