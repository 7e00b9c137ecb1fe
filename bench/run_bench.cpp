// From a song's charts in memory to a run ready to start: three roads laid and surfaced, the
// obstacle plan with its colours, the first stretch spawned. The longest shipped song (about
// three minutes) is read and decrypted once, outside the timing.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/GlobalKey.h"
#include "content/NoteGeneration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "run/InfiniteRun.h"

namespace {

using Qorvane::Data::Difficulty;
using Qorvane::Data::NoteData;

struct Charts {
    std::vector<NoteData> easy, normal, advance;
};

const Charts& SongCharts() {
    static const Charts charts = [] {
        const std::string root = BEATROLL_SOURCE_DIR;
        std::ifstream in(root + "/content/songs/starlit_run.bin", std::ios::binary);
        std::vector<std::uint8_t> bin{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Charts c;
        if (bin.empty()) return c;
        auto key = Qorvane::Content::GlobalKey::LoadFrom(root + "/assets/content.settings");
        for (auto [d, out] : {std::pair{Difficulty::Easy, &c.easy}, std::pair{Difficulty::Normal, &c.normal},
                              std::pair{Difficulty::Advanced, &c.advance}})
            Qorvane::Data::NoteGeneration::LoadFileContent(
                bin, d, key, [&](const auto& n) { *out = n; }, nullptr);
        // The song maker writes no road breaks yet: put two at a third and two thirds of the song.
        if (!c.easy.empty()) {
            float end = c.easy.back().timeAppear;
            for (float at : {end / 3 + 0.01f, end * 2 / 3 + 0.01f}) {
                NoteData n;
                n.timeAppear = at;
                n.stringIndex = 4;
                c.easy.push_back(n);
            }
        }
        return c;
    }();
    return charts;
}

// The scene's road side: three road splines, the follower and the builder.
struct RoadScene {
    engine::World world;
    InfiniteRun* run = nullptr;

    RoadScene() {
        auto& carrier = engine::GameObject::Create("Runner");
        auto& controller = carrier.AddComponent<RunnerController>();
        auto& go = engine::GameObject::Create("InfiniteRun");
        go.SetActive(false);
        run = &go.AddComponent<InfiniteRun>();
        for (int i = 0; i < 3; ++i)
            run->ListSplines.emplace_back(
                &engine::GameObject::Create("Spline " + std::to_string(i)).AddComponent<engine::Spline>());
        run->Controller = &controller;
        go.SetActive(true);
    }
};

void BM_ChartsToReadyRun(benchmark::State& state) {
    const Charts& c = SongCharts();
    if (c.easy.empty()) {
        state.SkipWithError("content/songs/starlit_run.bin missing: build the songs first");
        return;
    }
    std::size_t points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<RoadScene>();
        engine::LogSinks::ToStderr(false);  // the build's log lines are not what is measured
        state.ResumeTiming();
        scene->run->StartGamePlay(c.easy, c.normal, c.advance);
        // The build takes one frame per road; the frames themselves carry nothing else.
        for (int i = 0; i < 100 && !scene->run->isBuilt(); ++i) scene->world.Frame(0.02);
        if (!scene->run->isBuilt()) {
            state.SkipWithError("the song was refused");
            break;
        }
        points = scene->run->listObstasclePos.size();
        state.PauseTiming();
        engine::LogSinks::ToStderr(true);
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_ChartsToReadyRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
