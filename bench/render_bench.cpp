// A 3D scene of 500 meshes under one camera with a light and fog: the CPU work of one frame's
// submission (gathering the draw list the backend then replays).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// Fills a world with a fixed scene and times only the gathering of its scene passes into a draw
// list; nothing here draws them. The meshes share two shapes and two materials, so the object
// count grows without new assets. No world frame is run, so whatever the passes read must be set
// up by the builder itself.
void BuildScene(int meshes) {
    GameObject& cam = GameObject::Create("Camera");
    cam.transform().SetPosition({0, 5, -10});
    cam.AddComponent<render::Camera>();
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<render::Light>();
    render::RenderSettings::fog = true;
    auto cube = render::Mesh::Cube();
    auto sphere = render::Mesh::Sphere();
    auto opaque = std::make_shared<render::Material>();
    auto glass = std::make_shared<render::Material>();
    glass->blend = render::BlendMode::Transparent;
    GameObject& road = GameObject::Create("Road");
    for (int i = 0; i < meshes; ++i) {
        GameObject& go = GameObject::Create("Obj", &road.transform());
        // Three lanes at x = -3.5, 0 and 3.5, one object every 0.6 units: with 500 meshes the last
        // stands at z = 299.4.
        go.transform().SetPosition({static_cast<float>(i % 3 - 1) * 3.5f, 1, static_cast<float>(i) * 0.6f});
        go.AddComponent<render::MeshFilter>().mesh = i % 2 ? cube : sphere;
        // Every tenth object is transparent, 50 of 500; those indices are even, so they are all
        // spheres.
        go.AddComponent<render::MeshRenderer>().sharedMaterial = i % 10 == 0 ? glass : opaque;
    }
    GameObject& fx = GameObject::Create("Burst");
    auto& ps = fx.AddComponent<render::ParticleSystem>();
    ps.bursts = {{0, 100}};
    // Advanced by hand because the benchmark never runs a frame that could do it.
    ps.Simulate(0.1f);
}

void BM_Submit500Meshes(benchmark::State& state) {
    Screen::SetSize(1080, 1920);
    World world;
    BuildScene(500);
    render::FrameDrawList frame;
    frame.width = 1080;
    frame.height = 1920;
    for (auto _ : state) {
        frame.Clear();
        render::BuildScenePasses(frame);
        benchmark::DoNotOptimize(frame.passes.data());
    }
    // Counts the first pass only, as left by the last iteration; zero when no pass was built.
    state.counters["items"] = frame.passes.empty() ? 0 : static_cast<double>(frame.passes[0].items.size());
}
BENCHMARK(BM_Submit500Meshes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
