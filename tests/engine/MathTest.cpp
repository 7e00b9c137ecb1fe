/*
 * Pins down the rotation conventions of the math types: axis directions, the order in which Euler
 * angles are applied, and how they are read back. Rotations are mostly compared by the vectors
 * they produce, because different angle triples can describe one rotation.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerAppliesZThenXThenY) {
    // Left-handed, y up: a quarter turn about y takes forward to right.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), -Vector3::Up());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    // z first, then x, then y.
    Quaternion composed =
        Quaternion::Euler(0, 30, 0) * Quaternion::Euler(40, 0, 0) * Quaternion::Euler(0, 0, 50);
    Vector3 v{0.3f, -0.2f, 0.9f};
    ExpectNear(Quaternion::Euler(40, 30, 50) * v, composed * v);
}

TEST(Math, EulerRoundTripsIntoZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Inputs outside 0 to 360 come back wrapped: -89 + 360 = 271, -45 gives 315 and 370 gives 10.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}}, {{-90 + 1, 0, 0}, {271, 0, 0}},
        {{0, -45, 0}, {0, 315, 0}},       {{0, 0, 270}, {0, 0, 270}},   {{30, 370, 0}, {30, 10, 0}},
        {{80, 200, 300}, {80, 200, 300}}, {{0, 0, 180}, {0, 0, 180}},
    };
    for (const auto& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectNear(e, c.out, 2e-2f);
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(Math, EulerReadBackGivesTheSameRotation) {
    // x runs past 90 either way, so the angles read back may differ from those put in. Two rotated
    // axes fix a rotation, which makes forward and up enough to compare.
    for (float x = -170; x < 180; x += 37)
        for (float y = -170; y < 180; y += 41)
            for (float z = -170; z < 180; z += 43) {
                Quaternion q = Quaternion::Euler(x, y, z);
                Quaternion back = Quaternion::Euler(q.EulerAngles());
                SCOPED_TRACE(testing::Message() << x << "," << y << "," << z);
                ExpectNear(back * Vector3::Forward(), q * Vector3::Forward(), 1e-4f);
                ExpectNear(back * Vector3::Up(), q * Vector3::Up(), 1e-4f);
            }
}

TEST(Math, GimbalLockStillGivesTheSameRotation) {
    // With x at 90 the y and z turns share one axis, so only their combination can be recovered;
    // the angles themselves are not compared.
    Quaternion q = Quaternion::Euler(90, 30, 20);
    Quaternion back = Quaternion::Euler(q.EulerAngles());
    ExpectNear(back * Vector3::Forward(), q * Vector3::Forward(), 1e-3f);
    ExpectNear(back * Vector3::Right(), q * Vector3::Right(), 1e-3f);
}

TEST(Math, LookRotationPointsForwardAtTheTarget) {
    Vector3 dir = Vector3{1, 2, 3}.Normalized();
    ExpectNear(Quaternion::LookRotation(dir) * Vector3::Forward(), dir);
    // Straight backwards is a half turn from forward, where the two directions alone do not settle
    // the turn axis.
    ExpectNear(Quaternion::LookRotation({0, 0, -1}) * Vector3::Forward(), {0, 0, -1});
}

}  // namespace
