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
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "run/InfiniteRun.h"
#include "run/RoadPrefabs.h"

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
        return c;
    }();
    return charts;
}

// A director that only plays: the run goes on until its song end.
class PlayingDirector : public engine::Component, public RunDirector {
public:
    bool playing = false, ended = false;
    bool IsPlaying() const override { return playing; }
    void SetPlaying(bool p) override { playing = p; }
    int TotalScore() const override { return 0; }
    bool HasMisteryBox(int) const override { return true; }
    void SetStarPosition(int, float) override {}
    void SetEndGamePoint(const CSplinePoint&) override {}
    void GenerateNoteEvent() override {}
    void PrepareGamePlayDone() override {}
    void OnEndSong() override { ended = true; }
    void ShowEndTryMusicEvent() override {}
    void SetScore(int) override {}
    void UpdateProgress() override {}
    void CameraEndGame(float) override {}
    void SetupMainCamera() override {}
    void ResetObject() override {}
    void ShowEndlessMode() override {}
    void Play() override { playing = true; }
};

// The scene's road side: three road splines, the follower and the builder; with templates,
// the road objects it spawns.
struct RoadScene {
    engine::World world;
    InfiniteRun* run = nullptr;
    PlayingDirector* director = nullptr;

    explicit RoadScene(bool withObjects = false) {
        auto& carrier = engine::GameObject::Create("Runner");
        auto& controller = carrier.AddComponent<RunnerController>();
        auto& go = engine::GameObject::Create("InfiniteRun");
        go.SetActive(false);
        run = &go.AddComponent<InfiniteRun>();
        for (int i = 0; i < 3; ++i)
            run->ListSplines.emplace_back(
                &engine::GameObject::Create("Spline " + std::to_string(i)).AddComponent<engine::Spline>());
        run->Controller = &controller;
        if (withObjects) {
            director = &engine::GameObject::Create("GameController").AddComponent<PlayingDirector>();
            run->SetDirector(director);
            RoadPrefabs::Register();
            auto load = [](const char* path) { return engine::Resources::LoadPrefab(path); };
            run->goldItemPrefab = load("Prefabs/Run/GoldItem");
            run->colorGatePrefab = load("Prefabs/Run/ColorGate");
            run->whiteGatePrefab = load("Prefabs/Run/WhiteGate");
            run->colorTrapPrefab = load("Prefabs/Run/ColorBallTrap");
            run->staticBallTrapPrefab = load("Prefabs/Run/StaticBall");
            run->moveBallTrapPrefab = load("Prefabs/Run/MoveBall");
            run->misteryBoxPrefab = load("Prefabs/Run/MisteryBox");
            run->ballExplorePrefab = load("Prefabs/Run/BallExplore");
        }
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

// A whole first pass of the song on the stepped clock, 50 frames a second: the clock, the road
// switches and jumps, and every road object spawned from its pool and set up (nothing steers,
// nothing recycles: the objects stay until the clear-all).
void BM_WholeRun(benchmark::State& state) {
    const Charts& c = SongCharts();
    if (c.easy.empty()) {
        state.SkipWithError("content/songs/starlit_run.bin missing: build the songs first");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::LogSinks::ToStderr(false);
        auto scene = std::make_unique<RoadScene>(true);
        scene->run->StartGamePlay(c.easy, c.normal, c.advance);
        for (int i = 0; i < 100 && !scene->run->isBuilt(); ++i) scene->world.Frame(0.02);
        scene->director->playing = true;
        state.ResumeTiming();
        for (frames = 0; !scene->director->ended && frames < 20000; ++frames) scene->world.Frame(0.02);
        state.PauseTiming();
        scene.reset();
        engine::LogSinks::ToStderr(true);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
