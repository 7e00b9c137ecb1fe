// The follower: travel in the fixed step, pause, switching splines and resuming at a distance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"

using namespace engine;

namespace {

// Sets up two straight roads, one below and beyond the end of the other, and a carrier whose
// follower starts on the first, not yet playing. At a speed of 30 it moves 0.6 units in a step of
// 0.02 s.
class Followers : public ::testing::Test {
protected:
    World world;
    Spline* road1 = nullptr;
    Spline* road2 = nullptr;
    GameObject* carrier = nullptr;
    SplineFollower* follower = nullptr;

    void SetUp() override {
        road1 = &Road("Road1", {0, 0, 0}, 5);
        road2 = &Road("Road2", {0, -20, 1030}, 4);
        carrier = &GameObject::Create("Carrier");
        follower = &carrier->AddComponent<SplineFollower>();
        follower->SetSpline(road1);
        follower->SetSpeed(30);
    }
    static Spline& Road(const char* name, Vector3 start, int points) {
        auto& s = GameObject::Create(name).AddComponent<Spline>();
        // Points lie 250 apart along z, so distance equals the z offset and expected places are
        // easy to work out: distance 30 on Road2 is (0, -20, 1060).
        for (int i = 0; i < points; ++i) s.AddPoint(start + Vector3{0, 0, 250.0f * static_cast<float>(i)});
        return s;
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) world.Frame(0.02);
    }
};

TEST_F(Followers, TravelsInTheFixedStepInStepWithAClock) {
    follower->SetDistance(50);
    follower->Play();
    world.Frame(0.02);  // Start runs in this frame's update, after its fixed step
    double clock = 0;
    // 1500 steps of 0.6 make 900, which from 50 ends at 950, short of the road's end at 1000 where
    // the follower would stop.
    for (int i = 0; i < 1500; ++i) {  // 30 s, as a run does
        world.Frame(0.02);
        clock += 0.02;
    }
    // The tight tolerance means that rounding must not build up over the many small steps, or the
    // road would drift away from the clock.
    EXPECT_NEAR(follower->distance(), 50 + 30 * clock, 1e-3);
    EXPECT_LT(
        Vector3::Distance(carrier->transform().position(), road1->WorldPositionAt(follower->distance())),
        1e-3f);
    // Frames without a fixed step do not move it.
    float d = follower->distance();
    // A quarter of a fixed step, too short to set one off.
    world.Frame(0.005);
    EXPECT_EQ(follower->distance(), d);
}

TEST_F(Followers, PausedOrDisabledItStaysAndLeavesTheCarrierAlone) {
    follower->Play();
    Run(10);
    follower->Pause();
    float d = follower->distance();
    carrier->transform().SetPosition({5, 5, 5});  // a jump moves the carrier by hand
    Run(10);
    EXPECT_EQ(follower->distance(), d);
    // While paused the follower does not write the position at all, so other code is free to move
    // the carrier.
    EXPECT_EQ(carrier->transform().position(), (Vector3{5, 5, 5}));
    follower->Play();
    // Still playing here, so this shows that disabling alone is enough to hold it.
    follower->SetEnabled(false);
    Run(10);
    EXPECT_EQ(follower->distance(), d);
}

TEST_F(Followers, StopsAtTheEnds) {
    // Two steps of 0.6 would pass the end, so the distance has to be held at the length.
    follower->SetDistance(road1->length() - 1);
    follower->Play();
    Run(10);
    EXPECT_FLOAT_EQ(follower->distance(), road1->length());
    // 60 units back per step covers the 1000 in 17 steps. Play is not called again: reaching an
    // end does not stop the playing.
    follower->SetSpeed(-3000);
    Run(20);
    EXPECT_EQ(follower->distance(), 0);
}

// seconds is the length of the blend, and resumeAt the distance set after the switch; 0 leaves the
// follower at the start.
struct SwitchCase {
    const char* what;
    float seconds;
    float resumeAt;
};

TEST_F(Followers, SwitchesRoadsAndResumesAtADistance) {
    const SwitchCase cases[] = {{"instant", 0, 30}, {"over 0.01 s", 0.01f, 30}, {"over 0.1 s", 0.1f, 0}};
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        follower->SetSpline(road1);
        follower->SetDistance(900);
        follower->Play();
        Run(2);
        follower->Pause();
        follower->SwitchTo(*road2, c.seconds);
        EXPECT_EQ(follower->spline(), road2);
        // The switch puts the distance at 0 at once, even when a blend is still to run. A resume
        // distance must therefore be set after SwitchTo, or it would be lost.
        EXPECT_EQ(follower->distance(), 0);
        if (c.resumeAt > 0) follower->SetDistance(c.resumeAt);
        EXPECT_EQ(follower->distance(), c.resumeAt);
        follower->Play();
        Run(10);  // 0.2 s: any blend is over
        // Ten steps of 0.6 add 6, so 36 for the first two cases and 6 for the last. The blend does
        // not hold up the distance.
        float expected = c.resumeAt + 30 * 0.2f;
        EXPECT_NEAR(follower->distance(), expected, 1e-3f);
        EXPECT_LT(Vector3::Distance(carrier->transform().position(), road2->WorldPositionAt(expected)),
                  1e-3f);
    }
}

TEST_F(Followers, ABlendedSwitchTravelsThereSmoothly) {
    follower->SetDistance(road1->length());
    // A single frame places the carrier at the set distance, although the follower is not playing.
    Run(1);
    Vector3 from = carrier->transform().position();
    follower->SwitchTo(*road2, 0.1f);
    Run(2);  // 0.04 s of 0.1 s, paused: the blend still goes on
    Vector3 mid = carrier->transform().position();
    Vector3 to = road2->WorldPositionAt(0);
    // Projects the way covered onto the straight line between the two places, as a share of its
    // length: 0.04 of 0.1 s gives 0.4.
    float along = Vector3::Dot(mid - from, (to - from).Normalized()) / Vector3::Distance(from, to);
    EXPECT_NEAR(along, 0.4f, 0.01f);
    // Brings the total to 0.14 s, past the end of the blend.
    Run(5);
    EXPECT_LT(Vector3::Distance(carrier->transform().position(), to), 1e-3f);
    EXPECT_FALSE(follower->switching());
}

// Counts the trigger enters on its object, to tell a touch from a pass that goes unnoticed.
class Counter : public Component {
public:
    int enters = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++enters; }
};

TEST_F(Followers, JumpsAlongTheRoadTouchNothingOnTheWayButTravelDoes) {
    GameObject& gate = GameObject::Create("Gate");
    gate.transform().SetPosition({0, 0, 100});
    auto& box = gate.AddComponent<BoxCollider>();
    box.SetSize({12, 4, 0.01f});
    box.SetTrigger(true);
    auto& counter = gate.AddComponent<Counter>();
    // A child of the carrier, so it is carried along without moving itself.
    GameObject& ball = GameObject::Create("Ball", &carrier->transform());
    ball.AddComponent<BoxCollider>().SetTrigger(true);
    carrier->AddComponent<Rigidbody>();
    follower->SetDistance(50);
    Run(1);
    // The gate at 100 lies between 50 and 150, yet a set distance must not count as passing
    // through it.
    follower->SetDistance(150);  // a continue or a restart
    Run(1);
    EXPECT_EQ(counter.enters, 0);
    // This jump crosses the gate again on the way back; the final count of 1 shows that it was not
    // felt either.
    follower->SetDistance(50);
    Run(1);
    follower->Play();
    // From 50 the steps land on 90 and then 110, on either side of a gate only 0.01 thick.
    follower->SetSpeed(1000);  // 20 units a step
    Run(6);
    EXPECT_EQ(counter.enters, 1);
}

}  // namespace
