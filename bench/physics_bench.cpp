// One physics step with a road full of triggers and the ball (plus the recycler) moving.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Road objects as the spawner makes them: a root trigger and a ball trigger under it, along
// 3000 units of road (three lanes), parented under one "Obstascle" object.
void BuildRoad(int objects) {
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> lane(0, 2);
    GameObject& parent = GameObject::Create("Obstascle");
    float spacing = 3000.0f / static_cast<float>(objects);
    for (int i = 0; i < objects; ++i) {
        GameObject& root = GameObject::Create("obj", &parent.transform());
        root.transform().SetPosition({0, 0, spacing * static_cast<float>(i)});
        root.AddComponent<BoxCollider>().SetTrigger(true);
        GameObject& body = GameObject::Create("Ball", &root.transform());
        body.transform().SetLocalPosition({-3.5f + 3.5f * static_cast<float>(lane(rng)), 1, 0});
        auto& box = body.AddComponent<BoxCollider>();
        box.SetSize({1.8f, 1.8f, 2.5f});
        box.SetTrigger(true);
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    World world;
    BuildRoad(static_cast<int>(state.range(0)));
    GameObject& carrier = GameObject::Create("Carrier");
    carrier.AddComponent<Rigidbody>();
    GameObject& ball = GameObject::Create("Ball", &carrier.transform());
    ball.transform().SetLocalPosition({0, 1, 0});
    ball.AddComponent<BoxCollider>().SetTrigger(true);
    GameObject& collector = GameObject::Create("Collector", &carrier.transform());
    collector.transform().SetLocalPosition({0, 0, -20});
    auto& c = collector.AddComponent<BoxCollider>();
    c.SetSize({30, 10, 1});
    c.SetTrigger(true);
    PhysicsWorld& physics = PhysicsWorld::Get();
    float z = 0;
    for (auto _ : state) {
        z += 0.6f;  // 30 units per second
        if (z > 3000) z = 0, carrier.GetComponent<Rigidbody>()->MarkTeleported();
        carrier.transform().SetPosition({0, 0, z});
        physics.Step();
    }
    state.counters["colliders"] = physics.colliderCount();
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
