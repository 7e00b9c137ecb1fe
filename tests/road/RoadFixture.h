/*
 * Wires an InfiniteRun to fakes that count or store the calls they get, so a test can drive a
 * build and then read the outcome from plain public fields. The constructor creates and links the
 * objects, keeping the run inactive until its splines, controller, director and prefabs are in
 * place. Build then hands over a chart and steps frames until the run reports itself built, and
 * Step moves time on from there. SimpleCharts supplies a regular chart for it.
 */
#pragma once
// A game scene's road side without the rest of the run: three road splines, the follower with a
// stand-in ball, a recording director and templates whose component records each spawn.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "run/InfiniteRun.h"
#include "run/RoadPrefabs.h"

using Qorvane::Data::NoteData;

class FakeDirector : public engine::Component, public RunDirector {
public:
    // Tests may preset these three: the run reads them back through IsPlaying, TotalScore and
    // HasMisteryBox.
    bool playing = false;
    int score = 0;
    bool boxes[3] = {true, true, true};
    // Counters rather than flags, so a callback that fires twice shows up as 2.
    int ready = 0, songEnds = 0, plays = 0;
    std::vector<std::pair<int, float>> stars;
    std::vector<CSplinePoint> endGates;

    bool IsPlaying() const override { return playing; }
    void SetPlaying(bool p) override { playing = p; }
    int TotalScore() const override { return score; }
    // The range check comes first, so road -1 or 3 answers false without indexing the array.
    bool HasMisteryBox(int road) const override { return road >= 0 && road < 3 && boxes[road]; }
    void SetStarPosition(int index, float percent) override { stars.emplace_back(index, percent); }
    void SetEndGamePoint(const CSplinePoint& p) override { endGates.push_back(p); }
    void GenerateNoteEvent() override {}
    void PrepareGamePlayDone() override { ++ready; }
    void OnEndSong() override { ++songEnds; }
    void ShowEndTryMusicEvent() override {}
    void SetScore(int s) override { score = s; }
    void UpdateProgress() override {}
    void CameraEndGame(float) override {}
    void SetupMainCamera() override {}
    void ResetObject() override {}
    void ShowEndlessMode() override {}
    void Play() override {
        ++plays;
        playing = true;
    }
};

class FakeBall : public engine::Component, public RunBall {
public:
    engine::Color color = engine::Color::Clear();
    int jumps = 0, stops = 0;
    void SetColor(engine::Color c) override { color = c; }
    void Jump() override { ++jumps; }
    void StopJump() override { ++stops; }
    void Revive(bool) override {}
};

inline NoteData Note(float t, int lane) {
    NoteData n;
    n.timeAppear = t;
    n.stringIndex = lane;
    return n;
}

// Charts of a 60-second song: a ball every second in Easy, breaks at 20 s and 40 s.
struct Charts {
    std::vector<NoteData> easy, normal, advance;
};

// Easy gets 60 entries, 58 balls and 2 breaks. Normal gets 8, and advance stays empty.
inline Charts SimpleCharts() {
    Charts c;
    for (int s = 1; s <= 60; ++s) {
        float t = static_cast<float>(s);
        if (s == 20 || s == 40) {
            // Lane code 4 marks the break. The continue keeps that second free of any ball.
            c.easy.push_back(Note(t, 4));
            continue;
        }
        c.easy.push_back(Note(t, s % 3));
        // The half second keeps these off Easy's times: at s = 7 Easy has lane 1 at 7.0 and Normal
        // lane 2 at 7.5.
        if (s % 7 == 0) c.normal.push_back(Note(t + 0.5f, (s + 1) % 3));
    }
    return c;
}

class RoadFixture {
public:
    // Declared first, so the world exists before the constructor body creates objects in it and is
    // destroyed after the other members.
    engine::World world;
    InfiniteRun* run = nullptr;
    FakeDirector* director = nullptr;
    FakeBall* ball = nullptr;
    RunnerController* controller = nullptr;
    std::vector<engine::Spline*> roads;
    int refusals = 0;

    explicit RoadFixture(std::uint64_t seed = 7) {
        // Seeding before any object is created makes random choices repeat for the same seed.
        engine::Random::InitState(seed);
        auto& dirGo = engine::GameObject::Create("GameController");
        director = &dirGo.AddComponent<FakeDirector>();
        auto& carrier = engine::GameObject::Create("Runner");
        controller = &carrier.AddComponent<RunnerController>();
        ball = &engine::GameObject::Create("Ball", &carrier.transform()).AddComponent<FakeBall>();
        auto& runGo = engine::GameObject::Create("InfiniteRun");
        // Inactive while the fields below are filled, so activation happens on a fully wired run.
        runGo.SetActive(false);
        run = &runGo.AddComponent<InfiniteRun>();
        for (int i = 0; i < 3; ++i) {
            roads.push_back(
                &engine::GameObject::Create("Spline " + std::to_string(i)).AddComponent<engine::Spline>());
            // Both lists hold the same splines in the same order, so roads[i] is the run's road i.
            run->ListSplines.emplace_back(roads.back());
        }
        run->Controller = controller;
        run->SetDirector(director);
        // Must come before the loads below, which look the templates up by path.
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
        runGo.SetActive(true);
    }

    // Starts the build and steps frames until the ready state (at most a second).
    bool Build(const Charts& c) {
        try {
            run->StartGamePlay(c.easy, c.normal, c.advance);
        } catch (const SongRefused&) {
            // Separates a refused song from a build that ran out of frames, since both return
            // false. Other exceptions pass through to the test.
            ++refusals;
            return false;
        }
        for (int i = 0; i < 50 && !run->isBuilt(); ++i) world.Frame(0.02);
        return run->isBuilt();
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(0.02);
    }
};
