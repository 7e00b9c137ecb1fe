// Splines: arc length against known curves, distance queries, nearest point, orientation.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/spline/CatmullRomCurve.h"
#include "engine/spline/Spline.h"

using namespace engine;

namespace {

// The last point repeats the first to close the ring, so the result has points + 1 entries. The
// curve is not told that it is a loop.
std::vector<Vector3> Circle(float radius, int points) {
    std::vector<Vector3> out;
    for (int i = 0; i <= points; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
        out.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
    }
    return out;
}

// One full turn that climbs evenly to rise. Unrolled, it is the long side of a right triangle with
// sides 2 pi radius and rise, which gives the expected length below.
std::vector<Vector3> Helix(float radius, float rise, int points) {
    std::vector<Vector3> out;
    for (int i = 0; i <= points; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
        out.push_back({radius * std::cos(a), rise * static_cast<float>(i) / static_cast<float>(points),
                       radius * std::sin(a)});
    }
    return out;
}

// The tolerance is a share of the length, so short and long curves are judged alike.
struct KnownCurve {
    const char* what;
    std::vector<Vector3> points;
    float length;
    float tolerance;  // relative
};

TEST(CatmullRom, ArcLengthMatchesKnownCurves) {
    // Fewer points follow a circle less closely, so the one with 8 may be 2% off, about 12.6
    // units, and the one with 36 only 0.1%. The two-point case moves by (3, 4, 0), a length of 5.
    const KnownCurve cases[] = {
        {"straight, uneven spacing", {{0, 0, 0}, {0, 0, 1}, {0, 0, 10}, {0, 0, 12}, {0, 0, 250}}, 250, 1e-5f},
        {"circle of 36 points", Circle(100, 36), 2 * kPi * 100, 1e-3f},
        {"circle of 8 points", Circle(100, 8), 2 * kPi * 100, 2e-2f},
        {"helix", Helix(50, 80, 48), std::sqrt(std::pow(2 * kPi * 50, 2.0f) + 80 * 80), 1e-3f},
        {"two points", {{1, 2, 3}, {4, 6, 3}}, 5, 1e-5f},
        {"road-sized steps", {{0, 0, 0}, {0, 0, 250}, {0, 0, 500}, {0, 0, 750}}, 750, 1e-5f},
    };
    for (const KnownCurve& c : cases) {
        SCOPED_TRACE(c.what);
        CatmullRomCurve curve(c.points);
        EXPECT_NEAR(curve.length(), c.length, c.length * c.tolerance);
    }
}

TEST(CatmullRom, PassesThroughItsPointsAndMovesForwardWithDistance) {
    // A fixed seed gives the same road on each run, so a failure can be repeated.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> turn(-30, 30), step(20, 250);
    std::vector<Vector3> points{{0, 0, 0}};
    Vector3 dir = Vector3::Forward();
    for (int i = 0; i < 12; ++i) {
        // The pitch is held to a third of the turn, at most 10 degrees a step, much like a road.
        dir = Quaternion::Euler(turn(rng) / 3, turn(rng), 0) * dir;
        points.push_back(points.back() + dir * step(rng));
    }
    points.push_back(points.back());  // a repeated point must not break anything
    CatmullRomCurve curve(points);
    for (int i = 0; i < curve.pointCount(); ++i) {
        // A point's distance, turned back into a position, must give that point again. This
        // includes the repeated one, whose span has no length.
        Vector3 p = curve.PositionAt(curve.PointDistance(i));
        EXPECT_LT(Vector3::Distance(p, points[static_cast<size_t>(i)]), 1e-2f) << "point " << i;
    }
    // Small steps in distance move the point by that much, never backwards.
    Vector3 last = curve.PositionAt(0);
    float lastD = 0;
    for (float d = 0.5f; d <= curve.length(); d += 0.5f) {
        Vector3 p = curve.PositionAt(d);
        float moved = Vector3::Distance(p, last);
        // Over half a unit the straight line and the curve are nearly equal, so this shows that
        // distance is true arc length, even where the control points are unevenly spaced.
        ASSERT_NEAR(moved, d - lastD, 2e-3f) << "at " << d;
        // The tangent is taken halfway along the step, where it fits the move best.
        ASSERT_GT(Vector3::Dot(p - last, curve.TangentAt(d - 0.25f)), 0) << "at " << d;
        last = p;
        lastD = d;
    }
    // Distances outside the curve are held to its ends and do not run on past them.
    EXPECT_EQ(curve.PositionAt(-5), points.front());
    EXPECT_LT(Vector3::Distance(curve.PositionAt(curve.length() + 5), points.back()), 1e-3f);
}

TEST(CatmullRom, NearestDistanceFindsThePointBeside) {
    CatmullRomCurve curve(Circle(100, 36));
    // The step does not match the spacing of the points, about 17.5, so queries fall at varied
    // places between them. At d = 0 the answer must be 0, although the circle's end is in the same
    // place.
    for (float d = 0; d < curve.length(); d += 37.3f) {
        Vector3 p = curve.PositionAt(d);
        // The offset is 4 sideways and 3 up, both at right angles to the curve, so the nearest
        // distance stays d.
        Vector3 side = Vector3::Cross(Vector3::Up(), curve.TangentAt(d)).Normalized();
        EXPECT_NEAR(curve.NearestDistance(p + side * 4 + Vector3{0, 3, 0}), d, 0.05f) << "at " << d;
    }
    // Beyond the ends: the ends.
    CatmullRomCurve line({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    EXPECT_NEAR(line.NearestDistance({1, 0, -50}), 0, 1e-4f);
    EXPECT_NEAR(line.NearestDistance({1, 0, 70}), 20, 1e-4f);
}

TEST(CatmullRom, EmptyAndSinglePointCurvesAnswerSafely) {
    CatmullRomCurve none;
    EXPECT_EQ(none.length(), 0);
    // Without points there is nothing to interpolate, and the query gives the zero vector.
    EXPECT_EQ(none.PositionAt(3), Vector3{});
    EXPECT_EQ(none.NearestDistance({1, 1, 1}), 0);
    CatmullRomCurve one({{1, 2, 3}});
    EXPECT_EQ(one.PositionAt(10), (Vector3{1, 2, 3}));
    // One point has no direction, so forward stands in and a rotation can still be made from it.
    EXPECT_EQ(one.TangentAt(0), Vector3::Forward());
}

class Splines : public ::testing::Test {
protected:
    World world;
    // With the defaults the object is at the origin and unturned, so local and world positions
    // agree.
    Spline& Make(Vector3 at = {}, Vector3 euler = {}) {
        GameObject& go = GameObject::Create("Road");
        go.transform().SetPosition(at);
        go.transform().SetEulerAngles(euler);
        return go.AddComponent<Spline>();
    }
};

TEST_F(Splines, OrientationFollowsTheTangentWithTheUpVector) {
    Spline& s = Make();
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{0, 0, 100}, Vector3{50, 20, 200}, Vector3{100, 80, 300}})
        s.AddPoint(p);
    for (float d = 0; d <= s.length(); d += 10) {
        Quaternion q = s.RotationAt(d);
        EXPECT_LT(Vector3::Distance(q * Vector3::Forward(), s.TangentAt(d)), 1e-4f);
        // The right-hand direction stays level while the road climbs and turns, so riders do not
        // tip sideways.
        EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), Vector3::Up()), 0, 1e-4f);  // no roll
        EXPECT_GT(Vector3::Dot(q * Vector3::Up(), Vector3::Up()), 0);
    }
    // The vector can be changed on a finished spline; the next rotation query uses it without a
    // new edit of the points.
    s.upVector = {1, 0, 0};  // roads on a wall
    // Up matches the vector fully only where the tangent is at right angles to it, as it is at the
    // start of this road.
    EXPECT_NEAR(Vector3::Dot(s.RotationAt(0) * Vector3::Up(), Vector3{1, 0, 0}), 1, 1e-4f);
}

TEST_F(Splines, WorldQueriesGoThroughTheObjectsTransform) {
    // A yaw of 90 degrees turns local +z into world +x, so the world point (20, 0, 5) is stored as
    // (0, 0, 10).
    Spline& s = Make({10, 0, 5}, {0, 90, 0});
    s.AddWorldPoint({10, 0, 5});
    s.AddWorldPoint({20, 0, 5});  // 10 along local +z once turned
    EXPECT_LT(Vector3::Distance(s.PointPosition(1), {0, 0, 10}), 1e-4f);
    EXPECT_LT(Vector3::Distance(s.WorldPositionAt(5), {15, 0, 5}), 1e-4f);
    EXPECT_LT(Vector3::Distance(s.WorldRotationAt(5) * Vector3::Forward(), {1, 0, 0}), 1e-4f);
    // World x 17 lies 7 past the start at 10; the height of 3 does not change which point is
    // nearest.
    EXPECT_NEAR(s.NearestDistanceWorld({17, 3, 5}), 7, 1e-3f);
}

TEST_F(Splines, EditsRebuildAndBadInputIsRefused) {
    LogCapture log;
    Spline& s = Make();
    s.AddPoint({0, 0, 0});
    s.AddPoint({0, 0, 10});
    EXPECT_NEAR(s.length(), 10, 1e-4f);
    auto v = s.version();
    s.SetPointPosition(1, {0, 0, 30});
    // The version tells users of the spline, such as a mesh generator, that what they built is out
    // of date.
    EXPECT_GT(s.version(), v);
    EXPECT_NEAR(s.length(), 30, 1e-4f);
    EXPECT_NEAR(s.PointDistance(1), 30, 1e-4f);
    // The next four calls must be refused and leave the spline as it is: a missing point, a value
    // that is not finite, an infinite new point and a negative number. The count and length are
    // checked after them.
    s.SetPointPosition(5, {0, 0, 1});
    s.SetPointPosition(1, {NAN, 0, 0});
    EXPECT_EQ(s.AddPoint({INFINITY, 0, 0}), -1);
    s.SetAnchor(-1, true);
    EXPECT_EQ(s.pointCount(), 2);
    EXPECT_NEAR(s.length(), 30, 1e-4f);
    EXPECT_TRUE(log.Contains("Spline Road: SetPointPosition: no point 5 (it has 2)"));
    EXPECT_TRUE(log.Contains("Spline Road: SetAnchor: no point -1 (it has 2)"));
    // One message from SetPointPosition and one from AddPoint.
    EXPECT_EQ(log.Count("must be finite"), 2);
    s.SetAnchor(1, true);
    s.SetPointRotation(1, Quaternion::Euler(0, 30, 0));
    EXPECT_TRUE(s.points()[1].anchor);
    EXPECT_NEAR(s.length(), 30, 1e-4f);  // rotations and anchors never bend the curve
}

}  // namespace
