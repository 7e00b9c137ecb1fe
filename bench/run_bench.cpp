// The run's figures: a song's charts in memory to a run ready to start, a whole first pass on the
// stepped clock, and one physics step of the game scene with the densest stretch of any shipped
// song on screen. The songs are read and decrypted once, outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/GlobalKey.h"
#include "content/NoteGeneration.h"
#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameScene.h"
#include "road/RoadFixture.h"
#include "run/GameController.h"
#include "run/RunLinks.h"

namespace {

using Qorvane::Data::Difficulty;

const std::string kRoot = BEATROLL_SOURCE_DIR;

// The shipped song set, in the order of its list.
std::vector<std::string> SongNames() {
    std::ifstream in(kRoot + "/content/songs/songs.csv");
    std::vector<std::string> names;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::string path = line.substr(0, line.find(','));
        if (path.size() > 4) names.push_back(path.substr(0, path.size() - 4));
    }
    return names;
}

// One song's charts; empty when its note file has not been built.
const Charts& SongCharts(const std::string& name) {
    static std::map<std::string, Charts> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::ifstream in(kRoot + "/content/songs/" + name + ".bin", std::ios::binary);
    std::vector<std::uint8_t> bin{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Charts c;
    if (!bin.empty()) {
        auto key = Qorvane::Content::GlobalKey::LoadFrom(kRoot + "/assets/content.settings");
        for (auto [d, out] : {std::pair{Difficulty::Easy, &c.easy}, std::pair{Difficulty::Normal, &c.normal},
                              std::pair{Difficulty::Advanced, &c.advance}})
            Qorvane::Data::NoteGeneration::LoadFileContent(
                bin, d, key, [&](const auto& n) { *out = n; }, nullptr);
    }
    return cache.emplace(name, std::move(c)).first->second;
}

// The three-minute song of the set.
const char* const kLongSong = "starlit_run";

void BM_ChartsToReadyRun(benchmark::State& state) {
    const Charts& c = SongCharts(kLongSong);
    if (c.easy.empty()) {
        state.SkipWithError("content/songs/starlit_run.bin missing: build the songs first");
        return;
    }
    std::size_t points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::LogSinks::ToStderr(false);  // the build's log lines are not what is measured
        auto scene = std::make_unique<RoadFixture>();
        state.ResumeTiming();
        // Three roads laid and surfaced (one frame each), the plan coloured, the first stretch
        // spawned and the ball at the start.
        if (!scene->Build(c)) {
            state.SkipWithError("the song was refused");
            break;
        }
        points = scene->run->listObstasclePos.size();
        state.PauseTiming();
        scene.reset();
        engine::LogSinks::ToStderr(true);
        state.ResumeTiming();
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_ChartsToReadyRun)->Unit(benchmark::kMillisecond);

// A whole first pass of the song on the stepped clock, 50 frames a second: the clock, the road
// switches and jumps, and every road object spawned from its pool and set up (nothing steers,
// nothing recycles: the objects stay until the clear-all).
void BM_WholeRun(benchmark::State& state) {
    const Charts& c = SongCharts(kLongSong);
    if (c.easy.empty()) {
        state.SkipWithError("content/songs/starlit_run.bin missing: build the songs first");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::LogSinks::ToStderr(false);
        auto scene = std::make_unique<RoadFixture>();
        scene->Build(c);
        scene->director->playing = true;
        state.ResumeTiming();
        for (frames = 0; scene->director->songEnds == 0 && frames < 20000; ++frames) scene->world.Frame(0.02);
        state.PauseTiming();
        scene.reset();
        engine::LogSinks::ToStderr(true);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// The stretch of the render distance (300 units) holding the most obstacle points.
struct Stretch {
    std::string song;
    float from = 0;
    int points = 0;
};

Stretch Densest(const std::vector<CSplinePoint>& plan, const std::string& song, float window) {
    Stretch best{song};
    for (std::size_t i = 0, j = 0; i < plan.size(); ++i) {
        while (j < plan.size() && plan[j].distance < plan[i].distance + window) ++j;
        if (static_cast<int>(j - i) > best.points) best = {song, plan[i].distance, static_cast<int>(j - i)};
    }
    return best;
}

// The densest stretch over every shipped song (found once, with the plans' own code).
const Stretch& DensestOfAllSongs() {
    static const Stretch densest = [] {
        Stretch best;
        engine::LogSinks::ToStderr(false);
        for (const std::string& name : SongNames()) {
            const Charts& c = SongCharts(name);
            if (c.easy.empty()) continue;
            RoadFixture scene;
            if (!scene.Build(c)) continue;
            Stretch s = Densest(scene.run->listObstasclePos, name, 300);
            if (s.points > best.points) best = s;
        }
        engine::LogSinks::ToStderr(true);
        return best;
    }();
    return densest;
}

// The game scene as the game builds it (director, ball, bot, recycler, interface), playing a
// song from a given run position: the ball is carried there and the stretch ahead spawned.
class PlayingScene {
public:
    explicit PlayingScene(const Charts& charts) : charts_(charts) {
        GSetting::Init();
        GSetting::IsRelease = true;
        GSetting::IsFirstPlay = false;
        GSetting::IsDisableEndlessMode = true;
        GSetting::IsGodMode = true;  // the measured steps must not end in a death
        GSetting::IsAutoPlay = true;
        RunServices::slots() = RunServices{};
        RunServices::slots().endGameInit = [] {};
        RunServices::slots().showPopup = [](const std::string&) {};
        RunMusic::Use(nullptr);
        engine::Input::Reset();
        world.AddSystem(engine::FramePhase::Input, [] { engine::Input::BeginFrame(); });
        world.RegisterScene("2.Game", [this] {
            RemoteCfg::Create();
            GameScene::Build();
            RunServices::slots().loadSong = [this] {
                GameController::Instance->PrepareGamePlay(charts_.easy, charts_.normal, charts_.advance);
            };
        });
        world.LoadSceneNow("2.Game");
        // The bot taps play.
        for (int i = 0; i < 300 && !(GameController::Instance && GameController::Instance->isPlaying); ++i)
            world.Frame(1.0 / 60);
    }
    ~PlayingScene() {
        RunServices::slots() = RunServices{};
        GSetting::IsGodMode = false;
        GSetting::IsAutoPlay = false;
        engine::Input::Reset();
    }
    bool playing() const { return GameController::Instance && GameController::Instance->isPlaying; }

    // Carries the ball to run position d (on whichever road holds it) and spawns what lies
    // within the render distance ahead.
    void MoveTo(float d) {
        InfiniteRun& run = *InfiniteRun::Instance;
        run.Clear(false);
        int road = run.RoadIndexAt(d);
        for (int r = 0; r < road; ++r) run.isSetRoadScores[r] = true;
        run.CurrSpline = run.ListSplines[road];
        run.Controller->SetSpline(run.CurrSpline.get());
        run.Controller->SetDistance(d - run.ListSplineSettings[road].StartDistance);
        run.positionTimer = (d - 50) / run.speedDefault;
        run.currPosition = d;
        const auto& plan = run.listObstasclePos;
        auto first =
            std::find_if(plan.begin(), plan.end(), [&](const CSplinePoint& p) { return p.distance >= d; });
        run.loadedObstascleId = static_cast<int>(first - plan.begin()) - 1;
        run.LoadColorTrap();
        for (auto* body : run.Controller->gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
            body->MarkTeleported();
    }

    engine::World world;

private:
    const Charts& charts_;
};

// The game scene playing, the ball 10 units before the densest stretch of any shipped song.
std::unique_ptr<PlayingScene> AtDensestStretch(benchmark::State& state) {
    const Stretch& densest = DensestOfAllSongs();
    if (densest.points == 0) {
        state.SkipWithError("no song built: build the songs first");
        return nullptr;
    }
    engine::LogSinks::ToStderr(false);
    auto scene = std::make_unique<PlayingScene>(SongCharts(densest.song));
    if (!scene->playing()) {
        state.SkipWithError("the run did not start");
        return nullptr;
    }
    scene->MoveTo(densest.from - 10);
    for (int i = 0; i < 5; ++i) scene->world.Frame(0.02);
    state.counters["points"] = densest.points;
    state.SetLabel(densest.song + " from " + std::to_string(static_cast<int>(densest.from)));
    return scene;
}

// One physics step: every component's fixed step (clock, steering, rolls) and the trigger pass
// with its contacts, timed from the frame's input phase to the end of the step.
void BM_PhysicsStepDensestStretch(benchmark::State& state) {
    auto scene = AtDensestStretch(state);
    if (!scene) return;
    using Clock = std::chrono::steady_clock;
    Clock::time_point begin;
    double step = 0;
    scene->world.AddSystem(engine::FramePhase::Input, [&] { begin = Clock::now(); });
    scene->world.AddSystem(engine::FramePhase::AfterFixedStep,
                           [&] { step = std::chrono::duration<double>(Clock::now() - begin).count(); });
    for (auto _ : state) {
        scene->world.Frame(0.02);
        state.SetIterationTime(step);
    }
    engine::LogSinks::ToStderr(true);
    state.counters["colliders"] =
        engine::PhysicsWorld::Find() ? engine::PhysicsWorld::Find()->colliderCount() : 0;
}
// 250 steps: five seconds of travel, the first half of the stretch still ahead all along.
BENCHMARK(BM_PhysicsStepDensestStretch)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(250);

// The whole 0.02-s frame there: the step above plus the frame's updates (the bot's look ahead,
// moving balls, gates, effects, interface, camera) and its routines.
void BM_FrameDensestStretch(benchmark::State& state) {
    auto scene = AtDensestStretch(state);
    if (!scene) return;
    for (auto _ : state) scene->world.Frame(0.02);
    engine::LogSinks::ToStderr(true);
}
BENCHMARK(BM_FrameDensestStretch)->Unit(benchmark::kMicrosecond)->Iterations(250);

}  // namespace

BENCHMARK_MAIN();
