#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "engine/render/TrailRenderer.h"
#include "engine/sdk/Analytics.h"
#include "game/GameScene.h"
#include "run/AutoPlayBot.h"
#include "run/BallController.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"
#include "run/LayCharts.h"

namespace {

using Qorvane::Data::NoteData;

NoteData Note(float t, int lane) {
    NoteData n;
    n.timeAppear = t;
    n.stringIndex = lane;
    return n;
}

// A minute of song: rows every second, road breaks at 20 s and 40 s, a colour gate at 30 s,
// a troll gate at 50 s, fake balls between rows, real single balls and coins, sliding balls of
// both kinds; nothing in the
// second flown over at each break.
void MinuteCharts(Chart& easy, Chart& normal, Chart& advance) {
    for (int s = 1; s <= 60; ++s) {
        float t = static_cast<float>(s);
        if (s == 20 || s == 40) {
            easy.push_back(Note(t, 4));
        } else if (s == 30) {
            for (int l : {0, 1, 2}) easy.push_back(Note(t, l));
        } else if (s == 50) {
            for (int l : {0, 1, 2, 3}) easy.push_back(Note(t, l));
        } else if (s % 9 == 0) {
            easy.push_back(Note(t, s % 3));
            easy.push_back(Note(t, 4));
        } else {
            easy.push_back(Note(t, s % 3));
        }
        // Nothing stands in the second of song flown over at a road break.
        bool nearBreak = s == 20 || s == 40;
        if (s % 4 == 0 && !nearBreak) normal.push_back(Note(t + 0.5f, (s + 1) % 3));
        if (s % 5 == 0 && !nearBreak) advance.push_back(Note(t + 0.25f, (s + 2) % 3));
        // Balls sliding across the lanes: a wrong one to keep clear of, a right one to catch.
        if (s % 6 == 3 && !nearBreak) {
            normal.push_back(Note(t + 0.6f, 0));
            normal.push_back(Note(t + 0.6f, 4));
        }
        if (s % 10 == 7 && !nearBreak) {
            advance.push_back(Note(t + 0.75f, 1));
            advance.push_back(Note(t + 0.75f, 4));
        }
    }
}

// The game scene with a minute of song, played by the autoplay bot.
class WholeRun : public ::testing::Test {
protected:
    WholeRun() {
        engine::Random::InitState(11);
        GSetting::Init();
        GSetting::IsRelease = true;
        GSetting::IsFirstPlay = true;
        GSetting::IsDisableEndlessMode = true;
        GSetting::IsGodMode = false;
        RunServices::slots() = RunServices{};
        RunServices::slots().endGameInit = [this] { ++results; };
        RunServices::slots().showPopup = [this](const std::string& p) { popups.push_back(p); };
        RunMusic::Use(nullptr);
        world.RegisterScene("2.Game", [this] {
            cfg = &RemoteCfg::Create();
            GameScene::Build();
        });
        GSetting::IsAutoPlay = true;
        engine::Input::Reset();
        world.AddSystem(engine::FramePhase::Input,
                        [] { engine::Input::BeginFrame(); });  // as the engine does
        world.LoadSceneNow("2.Game");
        Chart easy, normal, advance;
        MinuteCharts(easy, normal, advance);
        run_test::LayCharts(world, easy, normal, advance);
    }
    ~WholeRun() override {
        RunServices::slots() = RunServices{};
        GSetting::IsFirstPlay = false;
        GSetting::IsAutoPlay = false;
        GSetting::IsActiveTouchTip = false;
        engine::Input::Reset();
    }
    // Frames of 1/60 s until the results are asked for or the time is up.
    void PlayUntilResults(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && results == 0 && popups.empty(); ++i)
            world.Frame(1.0 / 60);
    }
    int LoggedMaxScore() const {
        const std::string key = "Max Score: ";
        for (auto& line : log.lines())
            if (auto at = line.find(key); at != std::string::npos)
                return std::stoi(line.substr(at + key.size()));
        return -1;
    }
    engine::LogCapture log;
    std::shared_ptr<engine::sdk::RecordingSink> analytics = std::make_shared<engine::sdk::RecordingSink>();
    engine::sdk::ScopedAnalyticsSink analyticsSink{analytics};
    engine::World world;
    RemoteCfg* cfg = nullptr;
    int results = 0;
    std::vector<std::string> popups;
};

TEST_F(WholeRun, TheTutorialRunReachesTheEndGateWithThreeStars) {
    PlayUntilResults(90);
    EXPECT_TRUE(popups.empty()) << "the ball died: " << (popups.empty() ? "" : popups[0]);
    if (results != 1)
        for (auto& line : log.lines())
            if (line.find("Troll") == std::string::npos && line.find("CreateMistery") == std::string::npos)
                std::cerr << line << "\n";
    ASSERT_EQ(results, 1);
    auto& gc = *GameController::Instance;
    EXPECT_EQ(gc.GetStar(), 3);
    // The bot takes every real ball without a miss: the logged maximum exactly.
    EXPECT_GT(gc.totalScore, 0);
    EXPECT_EQ(gc.totalScore, LoggedMaxScore());
    EXPECT_TRUE(log.Contains("Jump Timer"));
    EXPECT_TRUE(log.Contains("Win"));
    EXPECT_TRUE(log.Contains("autoplay: tap go"));
    EXPECT_FALSE(GSetting::IsFirstPlay);
    // The tutorial is reported shown, started and finished, in that order, once each.
    std::vector<std::string> tutorial;
    for (auto& e : analytics->events)
        if (e.name.starts_with("tutorial")) tutorial.push_back(e.name);
    EXPECT_EQ(tutorial, (std::vector<std::string>{"tutorial", "tutorial_start", "tutorial_finish"}));
}

// Lifting the finger in the first play with the touch tip on: the screen darkens and its hint
// fades in with it over 0.75 s; a touch puts the run back.
TEST_F(WholeRun, TheTouchTipFadesItsHintInOverTheDarkening) {
    GSetting::IsActiveTouchTip = true;  // read when the scene starts, on its first frame
    cfg->RemoteDict[RemoteKey::ActiveTouchTip] = RemoteValue(1);
    auto& gc = *GameController::Instance;
    int playing = 0;
    for (int i = 0; i < 60 * 40 && playing < 60; ++i) {
        world.Frame(1.0 / 60);
        if (gc.isPlaying) ++playing;
    }
    ASSERT_EQ(playing, 60) << "the bot never started the run";
    ASSERT_FALSE(gc.objPause->activeSelf());
    GSetting::IsAutoPlay = false;
    engine::Input::QueuePointer(engine::PointerEvent::Up, {540, 640});
    for (int i = 0; i < 5 && !gc.objPause->activeSelf(); ++i) world.Frame(1.0 / 60);
    ASSERT_TRUE(gc.objPause->activeSelf());
    EXPECT_FALSE(gc.isPlaying);
    auto* bg = gc.objPause->GetComponent<engine::gui::Image>();
    engine::Transform* hintAt = gc.objPause->transform().Find("Hint");
    ASSERT_NE(hintAt, nullptr);
    auto* hint = hintAt->gameObject().GetComponent<engine::gui::Text>();
    EXPECT_LT(hint->color.a, 0.1f);
    for (int i = 0; i < 22; ++i) world.Frame(1.0 / 60);  // about half the fade
    EXPECT_GT(hint->color.a, 0.3f);
    EXPECT_LT(hint->color.a, 0.7f);
    EXPECT_NEAR(bg->color.a, 0.8f * hint->color.a, 0.05f) << "one fade";
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(hint->color.a, 1);
    EXPECT_FLOAT_EQ(bg->color.a, 0.8f);
    EXPECT_FALSE(hint->text.empty());

    engine::Input::QueuePointer(engine::PointerEvent::Down, {540, 640});
    for (int i = 0; i < 5 && !gc.isPlaying; ++i) world.Frame(1.0 / 60);
    EXPECT_TRUE(gc.isPlaying);
    EXPECT_FALSE(gc.objPause->activeSelf());
}

// The ball's trail in the run: its colour, faint at the ball, strongest a quarter along, gone at
// the tail.
TEST_F(WholeRun, TheTrailKeepsTheBallsColourAndFadesAtBothEnds) {
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
    auto* ball = engine::FindObjectOfType<BallController>();
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(ball->trail);
    for (int colour = 0; colour < 2; ++colour) {
        ball->SetColor(GSetting::ListColor[colour]);
        const engine::Color c = GSetting::ListColor[colour];
        const std::pair<float, float> keys[] = {{0, 0.04f}, {0.25f, 0.8f}, {1, 0}, {0.625f, 0.4f}};
        for (auto [at, alpha] : keys) {
            const engine::Color got = ball->trail->colorGradient.Evaluate(at);
            EXPECT_NEAR(got.a, alpha, 1e-4f) << at;
            EXPECT_EQ(engine::Color(got.r, got.g, got.b, 1), engine::Color(c.r, c.g, c.b, 1)) << at;
        }
    }
}

// The sound device's own clock: it plays on through a stalled frame, which the game cuts to a
// third of a second.
class DeviceMusic final : public RunMusic {
public:
    void SmoothPlay(float) override {
        if (!playing_) SetPosition(held_, false);
    }
    void SmoothStop(float) override { SetPosition(GetPosition(), true); }
    void SetPosition(float seconds, bool andStop) override {
        held_ = seconds;
        startedAt_ = engine::Time::unscaledTime();
        playing_ = !andStop;
    }
    void SetSpeed(float speed) override {
        held_ = GetPosition();
        startedAt_ = engine::Time::unscaledTime();
        speed_ = speed;
    }
    void SetVolume(float) override {}
    float GetPosition() const override {
        return playing_ ? held_ + (engine::Time::unscaledTime() - startedAt_) * speed_ : held_;
    }
    bool IsPlaying() const override { return playing_; }
    float Volume() const override { return 1; }
    float Speed() const override { return speed_; }

private:
    bool playing_ = false;
    float held_ = 0, startedAt_ = 0, speed_ = 1;
};

// A stalled frame in the middle of the run: the clock is brought back to the music once, the
// ball goes with it, and at the song's end clock and music agree within a step.
TEST_F(WholeRun, AStalledFrameBringsTheClockBackToTheMusic) {
    RunMusic::Use(std::make_unique<DeviceMusic>());
    auto& gc = *GameController::Instance;
    int playing = 0;
    for (int i = 0; i < 60 * 40 && playing < 60 * 5; ++i) {
        world.Frame(1.0 / 60);
        if (gc.isPlaying) ++playing;
    }
    ASSERT_EQ(playing, 60 * 5) << "the bot never started the run";
    auto corrections = [this] {
        return std::count_if(log.lines().begin(), log.lines().end(),
                             [](const std::string& l) { return l.starts_with("Clock to music: "); });
    };
    const auto before = corrections();
    EXPECT_NEAR(RunMusic::Current().GetPosition(), InfiniteRun::RunClock(), 0.02f);
    world.Frame(1.0);  // the game moves a third of a second, the music a whole one
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
    EXPECT_EQ(corrections(), before + 1);
    EXPECT_NEAR(RunMusic::Current().GetPosition(), InfiniteRun::RunClock(), 0.02f);
    InfiniteRun& run = *InfiniteRun::Instance;
    const float start = run.ListSplineSettings.at(run.GetCurrSplineId()).StartDistance;
    EXPECT_NEAR(run.Controller->distance() + start, run.currPosition, 1.0f) << "the ball goes with the clock";

    PlayUntilResults(90);
    ASSERT_EQ(results, 1);
    std::string end;
    for (auto& line : log.lines())
        if (line.starts_with("Song end: ")) end = line;
    float clock = 0, music = 0;
    ASSERT_EQ(std::sscanf(end.c_str(), "Song end: clock %f s, music playing at %f s", &clock, &music), 2)
        << end;
    EXPECT_NEAR(clock, music, 0.02f) << end;
    EXPECT_EQ(corrections(), before + 1) << "no correction without a drift";
    RunMusic::Use(nullptr);
}

}  // namespace
