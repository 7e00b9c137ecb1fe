// The broad phase must find exactly what testing every pair would, while testing few pairs.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

class EnterCounter : public Component {
public:
    int enters = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// Moves a ball past 2000 randomly placed and turned triggers. After each step, the engine's enter
// count and contact count must equal those of a plain sweep against every box.
TEST(BroadPhase, FindsWhatEveryPairWouldAlongARoad) {
    World world;
    // The fixed seed gives the same road on each run with the same library, so a failing step can
    // be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> lane(-5, 5), along(0, 3000), turn(0, 360), size(0.01f, 3);
    std::vector<BoxCollider*> statics;
    for (int i = 0; i < 2000; ++i) {
        GameObject& go = GameObject::Create("Obj");
        go.transform().SetPosition({lane(rng), 0, along(rng)});
        go.transform().SetEulerAngles({0, turn(rng), 0});
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize({size(rng), 1.4f, size(rng)});
        box.SetTrigger(true);
        statics.push_back(&box);
    }
    GameObject& ball = GameObject::Create("Ball");
    auto& ballBox = ball.AddComponent<BoxCollider>();
    ballBox.SetTrigger(true);
    ball.AddComponent<Rigidbody>();
    auto& counter = ball.AddComponent<EnterCounter>();

    std::set<BoxCollider*> touching;  // what the brute force believes overlaps
    std::uniform_real_distribution<float> stride(0.2f, 4.0f), wobble(-0.5f, 0.5f);
    Vector3 at{0, 0, -2};
    ball.transform().SetPosition(at);
    // Lets the engine take in the starting position, so its first sweep begins where the
    // brute-force one does.
    world.Frame(0.02);
    int expectedEnters = 0, maxTests = 0;
    for (int step = 0; step < 1000; ++step) {
        Vector3 next{std::clamp(at.x + wobble(rng), -5.0f, 5.0f), 0, at.z + stride(rng)};
        ball.transform().SetPosition(next);
        // Taken after the move, so Sweep gets the shape at its end position together with the
        // motion that led there.
        physics::Shape shape = ballBox.WorldShape();
        for (BoxCollider* s : statics) {
            physics::SweepResult r = physics::Sweep(shape, next - at, s->WorldShape());
            // A box crossed completely within one step is hit but does not overlap at the end: it
            // counts as an enter and never joins the touching set.
            if (r.hit && !touching.count(s)) ++expectedEnters;
            if (r.overlapAtEnd)
                touching.insert(s);
            else
                touching.erase(s);
        }
        at = next;
        world.Frame(0.02);
        ASSERT_EQ(counter.enters, expectedEnters) << "step " << step;
        ASSERT_EQ(PhysicsWorld::Get().contactCount(), static_cast<int>(touching.size())) << "step " << step;
        maxTests = std::max(maxTests, PhysicsWorld::Get().lastPairTests());
    }
    // Guards against a run that passes because the ball hardly met anything.
    EXPECT_GT(expectedEnters, 100);
    EXPECT_LT(maxTests, 40);  // of 2000
}

TEST(BroadPhase, KeepsUpWithObjectsThatMoveAndComeAndGo) {
    World world;
    std::vector<GameObject*> pool;
    for (int i = 0; i < 50; ++i) {
        GameObject& go = GameObject::Create("Obj");
        // The boxes stand 10 apart from 0 to 490, far from the ball at 1000, so nothing touches at
        // first.
        go.transform().SetPosition({0, 0, 10.0f * static_cast<float>(i)});
        go.AddComponent<BoxCollider>().SetTrigger(true);
        pool.push_back(&go);
    }
    GameObject& ball = GameObject::Create("Ball");
    ball.AddComponent<BoxCollider>().SetTrigger(true);
    ball.AddComponent<Rigidbody>();
    auto& counter = ball.AddComponent<EnterCounter>();
    ball.transform().SetPosition({0, 0, 1000});
    world.Frame(0.02);
    // Recycle objects from behind to right under the ball, as a pool does.
    for (int i = 0; i < 10; ++i) {
        pool[static_cast<size_t>(i)]->SetActive(false);
        // Moved while inactive, so the engine must file the box under its new place when it
        // returns, not under the old one.
        pool[static_cast<size_t>(i)]->transform().SetPosition({0, 0, 1000});
        pool[static_cast<size_t>(i)]->SetActive(true);
    }
    world.Frame(0.02);
    EXPECT_EQ(counter.enters, 10);
    pool[20]->transform().SetPosition({0, 0, 1000.5f});  // a static one moved onto the ball
    world.Frame(0.02);
    // One more than before: the ten boxes still under the ball must not enter again, and the moved
    // box must be found without being switched off and on.
    EXPECT_EQ(counter.enters, 11);
}

}  // namespace
