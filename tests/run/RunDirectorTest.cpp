/*
 * Drives the run's director and ball by hand and checks what each moment changes in score, combo,
 * colour, sound, sky and camera. The plain decisions are called directly with tables of numbers.
 * The contact tests share a fixture that builds a ball and a director, spends the director's first
 * frame, then sets the colour and the playing state. A test puts objects ahead and moves the ball
 * through them in small steps, so that trigger contacts do the work. Popups and results are caught
 * by callbacks that write into the fixture, and the sound tests add a sound manager on top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "data/GSetting.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sdk/Analytics.h"
#include "run/BallController.h"
#include "run/ColorGate.h"
#include "run/GameController.h"
#include "run/GameSupport.h"
#include "run/InfiniteRun.h"
#include "run/MisteryBox.h"
#include "run/RoadLook.h"
#include "run/RoadPrefabs.h"
#include "run/StaticBall.h"
#include "run/WhiteGate.h"
#include "songs/AudioPlayer.h"
#include "songs/SoundManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {

TEST(Steering, FollowsTheFingerAndHoldsTheEdges) {
    engine::World world;
    auto& gc = GameObject::Create("GameController").AddComponent<GameController>();
    // Screen 1080 wide, defaults: 25 units per screen width, the ball closes 2/3 of the gap.
    struct Case {
        // Expected x is startX plus 25 * finger travel / 1080, held to 4.75 either side: 216
        // pixels ask for 5 and get 4.75, and -108 from x 1 gives -1.5. Each step leaves a third of
        // the gap, so 40 steps are ample for the 0.001 tolerance.
        const char* what;
        float startX, fingerFrom, fingerTo;
        int steps;
        float expectX;
    } cases[] = {
        {"still finger keeps the ball", 0, 540, 540, 5, 0},
        {"a fifth of the width moves 5 units", 0, 540, 756, 40, 5.0f > 4.75f ? 4.75f : 5.0f},
        {"a tenth of the width moves 2.5 units", 0, 540, 648, 40, 2.5f},
        {"left from the middle", 1, 540, 432, 40, -1.5f},
        {"a full-width swipe is held at the edge", 0, 0, 1080, 40, 4.75f},
    };
    for (auto& c : cases) {
        gc.TouchBegan(c.fingerFrom, c.startX);
        float x = c.startX;
        for (int i = 0; i < c.steps; ++i) {
            x = gc.SteerStep(c.fingerTo, x, 1080);
            EXPECT_LE(x, 4.75f);
            EXPECT_GE(x, -4.75f);
        }
        EXPECT_NEAR(x, c.expectX, 1e-3f) << c.what;
    }
    // Held at the edge, the anchor moves outward by the overshoot and never back.
    gc.TouchBegan(540, 4.0f);
    // A full width asks for 25 units more, from 4 to 29. The ball stops at 4.75 and the excess
    // goes into mouseCenterX.
    float x = gc.SteerStep(540 + 1080, 4.0f, 1080);
    EXPECT_FLOAT_EQ(x, 4.75f);
    float anchor = gc.mouseCenterX;
    EXPECT_GT(anchor, 540);
    gc.SteerStep(540, x, 1080);  // finger back: the anchor stays
    EXPECT_FLOAT_EQ(gc.mouseCenterX, anchor);
}

TEST(Stars, CountedByTheClockRoundAndWin) {
    // Each road is given as start and end time, then start and end distance, where distance is 50
    // + 30 * time: 30.5 s is 965. The one-second gaps between roads belong to neither neighbour.
    std::vector<RoadSpan> roads = {{0, 29.5f, 0, 935}, {30.5f, 59.5f, 965, 1835}, {60.5f, 127, 1865, 3860}};
    struct Case {
        // On the second road a time must be past the start to count, so 30.5 gives 0 and 30.6
        // gives 1, while its end, 59.5, still counts. The gap at 60 and the end of the last road
        // at 127 give 0. A step of 1 or a win gives 3 whatever the time.
        float t;
        int step;
        bool win;
        int stars;
    } cases[] = {{10, 0, false, 0},    {30.5f, 0, false, 0}, {30.6f, 0, false, 1},
                 {59.5f, 0, false, 1}, {60, 0, false, 0},    {61, 0, false, 2},
                 {127, 0, false, 0},   {10, 1, false, 3},    {10, 0, true, 3}};
    for (auto c : cases) EXPECT_EQ(GameController::StarsFor(c.t, roads, c.step, c.win), c.stars) << c.t;
}

TEST(DeathDecision, ContinueOrResults) {
    using F = GameController::DeathFacts;
    struct Case {
        const char* what;
        // In order: endless mode off, song ended, direct continue, time, least time, continues
        // used, limit, road index. A continue needs used + 1 below the limit: 3 used of 5 still
        // continues, 4 of 5 goes to the results. Direct mode also needs the least time, 5 s here;
        // checkpoint mode needs a road index above 0.
        F facts;
        bool results;
    } cases[] = {
        {"direct, 10 s in, none used", {false, false, true, 10, 5, 0, 5, 0}, false},
        {"direct, 4.9 s in", {false, false, true, 4.9f, 5, 0, 5, 0}, true},
        {"direct, fifth death", {false, false, true, 30, 5, 4, 5, 1}, true},
        {"direct, fourth death", {false, false, true, 30, 5, 3, 5, 1}, false},
        {"after the song end, endless off", {true, true, true, 130, 5, 0, 5, 2}, true},
        {"after the song end, endless on", {false, true, true, 130, 5, 0, 5, 2}, false},
        {"checkpoint on road 1", {false, false, false, 10, 5, 0, 5, 0}, true},
        {"checkpoint on road 2", {false, false, false, 40, 5, 0, 5, 1}, false},
        {"checkpoint, last entry", {false, false, false, 40, 5, 4, 5, 1}, true},
    };
    for (auto& c : cases) EXPECT_EQ(GameController::ChooseResults(c.facts), c.results) << c.what;
}

// A ball in a scene with its director, and road objects placed in front of it.
class BallContacts : public ::testing::Test {
public:
    BallContacts() {
        GSetting::Init();
        GSetting::IsRelease = true;
        GSetting::IsGodMode = false;
        GSetting::IsDisableEndlessMode = false;
        RunServices::slots() = RunServices{};
        RunServices::slots().showPopup = [this](const std::string& p) {
            popups.push_back({p, engine::Time::time()});
        };
        RunServices::slots().endGameInit = [this] { ++results; };
        RunMusic::Use(nullptr);
        auto& ballGo = GameObject::Create("BallController");
        ballGo.AddComponent<engine::BoxCollider>().SetTrigger(true);
        ballGo.AddComponent<engine::Rigidbody>();
        ball = &ballGo.AddComponent<BallController>();
        ballGo.transform().SetLocalPosition({0, 1, 0});
        gc = &GameObject::Create("GameController").AddComponent<GameController>();
        gc->ball = ball;
        // The director's first frame is spent here, before colour and isPlaying are set, so its
        // start-up work can't undo them.
        world.Frame(0.02);
        ball->SetColor(GSetting::Colors[0]);
        gc->isPlaying = true;
    }
    ~BallContacts() override {
        // The callbacks hold this fixture's address, so they have to go before it does. God mode
        // is shared state too and would leak into the next test.
        RunServices::slots() = RunServices{};
        GSetting::IsGodMode = false;
    }
    // The scene's road builder, brought in after the director's first frame (its song load
    // has no road to lay then); its clock is the one the director reads.
    InfiniteRun& Road() {
        if (!InfiniteRun::Instance) GameObject::Create("InfiniteRun").AddComponent<InfiniteRun>();
        return *InfiniteRun::Instance;
    }
    CSplinePoint Point(int take, float z) {
        CSplinePoint p;
        p.line = 1;
        p.position = {0, 0, z};
        p.listColor.push_back(GSetting::Colors[take]);
        for (int i = 0; i < 4; ++i)
            if (i != take) p.listColor.push_back(GSetting::Colors[i]);
        return p;
    }
    StaticBall& Standing(int take, bool fake, float z) {
        auto& go = GameObject::Create(std::to_string(++ids) + "-staticball");
        auto& s = go.AddComponent<StaticBall>();
        s.point = Point(take, z);
        s.Init(1, fake);
        return s;
    }
    // Moves the ball forward through z = 0..to in physics steps.
    void Roll(float to) {
        // Starts from where the ball stands, so a second call goes on from the first: Roll(8) ends
        // at 7.5 and Roll(15) resumes there. Steps of 0.5 keep the ball from jumping over a
        // trigger. Height is set back to 1 each step, which hides a hop.
        for (float z = ball->transform().position().z; z < to; z += 0.5f) {
            ball->transform().SetPosition({0, 1, z});
            world.Frame(0.02);
        }
    }
    engine::World world;
    BallController* ball = nullptr;
    GameController* gc = nullptr;
    std::vector<std::pair<std::string, float>> popups;
    int results = 0;
    int ids = 0;
};

TEST_F(BallContacts, ARealBallIsCollectedAndScores) {
    auto& s = Standing(0, false, 5);
    Roll(8);
    EXPECT_TRUE(s.isEarn);
    EXPECT_EQ(gc->totalScore, 1);
    EXPECT_EQ(gc->combo, 1);
    EXPECT_TRUE(gc->isPlaying);
}

TEST_F(BallContacts, AWrongBallEndsTheRunAndTheContinueFollowsOneSecondLater) {
    auto analytics = std::make_shared<engine::sdk::RecordingSink>();
    engine::sdk::ScopedAnalyticsSink sink(analytics);
    Standing(0, true, 5);
    // Clock well past the direct-continue minimum.
    Road().positionTimer = 20;
    // Moved by hand and not with Roll, because the loop has to stop on the very frame the run ends
    // to take its time.
    float deathTime = -1;
    for (float z = 0; z < 8 && deathTime < 0; z += 0.5f) {
        ball->transform().SetPosition({0, 1, z});
        world.Frame(0.02);
        if (!gc->isPlaying) deathTime = engine::Time::time();
    }
    ASSERT_GE(deathTime, 0);
    // With its collider off, the dead ball can't set off a second contact during the wait.
    EXPECT_FALSE(ball->collider->enabled());
    for (int i = 0; i < 60 && popups.empty(); ++i) world.Frame(0.02);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].first, "ContinuePlay");
    EXPECT_NEAR(popups[0].second - deathTime, 1.0f, 0.03f);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "song_fail");
    ASSERT_FALSE(analytics->events[0].params.empty());
    EXPECT_EQ(analytics->events[0].params.back(),
              (engine::sdk::AnalyticsParam{"obstacle", std::string("static-fake-ball")}));
}

TEST_F(BallContacts, GodModeAndUndeadIgnoreWrongBalls) {
    GSetting::IsGodMode = true;
    Standing(0, true, 5);
    Roll(8);
    EXPECT_TRUE(gc->isPlaying);
    EXPECT_EQ(gc->totalScore, 0);
    GSetting::IsGodMode = false;
    ball->Revive(true);
    EXPECT_TRUE(ball->isUndead);
    Standing(0, true, 12);
    Roll(15);
    EXPECT_TRUE(gc->isPlaying);
    // A replay starts mortal again.
    ball->Revive(false);
    EXPECT_FALSE(ball->isUndead);
}

TEST_F(BallContacts, TheUndeadTimeCountsOnlyWhilePlaying) {
    ball->Revive(true);
    gc->isPlaying = false;
    for (int i = 0; i < 150; ++i) world.Frame(0.02);  // 3 s paused: still undead, still blinking
    EXPECT_TRUE(ball->isUndead);
    gc->isPlaying = true;
    for (int i = 0; i < 110; ++i) world.Frame(0.02);  // 2.2 s playing: the default 2 s is over
    EXPECT_FALSE(ball->isUndead);
    // The blinking may have left the body hidden at the moment it ends, so it must be switched
    // back on.
    EXPECT_TRUE(ball->body->activeSelf());
}

TEST_F(BallContacts, AMissTrackerBreaksTheComboOnlyForAnUntakenRealBall) {
    struct Case {
        bool fake, earned;
        int combo;
    } cases[] = {{false, false, 0}, {false, true, 3}, {true, false, 3}};
    for (auto c : cases) {
        // The ball stays 2.5 units short of this one at z 100; what it meets is the tracker at z
        // 97.
        auto& s = Standing(1, c.fake, 100);
        s.isEarn = c.earned;
        auto& tracker = GameObject::Create("Miss", &s.transform());
        tracker.SetTag("MissStaticTracker");
        tracker.AddComponent<engine::BoxCollider>().SetTrigger(true);
        tracker.transform().SetLocalPosition({0, 1, -3});  // behind the ball it belongs to
        gc->combo = 3;
        ball->transform().SetPosition({0, 1, 96});
        world.Frame(0.02);
        ball->transform().SetPosition({0, 1, 97.5f});
        world.Frame(0.02);
        EXPECT_EQ(gc->combo, c.combo) << (c.fake ? "fake" : "real") << (c.earned ? " taken" : "");
        // The next case builds at the same place, so this ball and its tracker have to be gone
        // first. The frame after lets the removal take effect.
        engine::Destroy(s.gameObject());
        world.Frame(0.02);
    }
}

// The shipped templates, rolled through along the road: a ball taken keeps the combo going,
// a ball left standing on another lane breaks it once the ball is past.
TEST_F(BallContacts, SingleBallTemplatesBreakTheComboOnlyForABallLeftStanding) {
    RoadPrefabs::Register();
    struct Case {
        const char* prefab;
        int combo;
        float ballX;
        // The combo goes up before it is added to the score: from 3, a taken ball gives combo 4
        // and score 4.
        int expectCombo, expectScore;
    } cases[] = {
        {"Prefabs/Run/StaticBall", 3, 0, 4, 4},     // lane 1 is the middle: taken
        {"Prefabs/Run/StaticBall", 3, 3.5f, 0, 0},  // passed on the right lane: missed
    };
    float z = 0;
    for (auto c : cases) {
        gc->combo = c.combo;
        gc->totalScore = 0;
        GameObject& go = engine::Instantiate(*engine::Resources::LoadPrefab(c.prefab));
        go.SetName(std::to_string(++ids) + "-staticball");
        auto& s = *go.GetComponent<StaticBall>();
        s.point = Point(0, z + 10);
        s.Init(1, false);
        // The ball crosses the template at z + 10 and goes on for more than 5 units, far enough to
        // meet the template's own miss tracker behind it.
        for (float at = z; at < z + 16; at += 0.5f) {
            ball->transform().SetPosition({c.ballX, 1, at});
            world.Frame(0.02);
        }
        EXPECT_EQ(gc->combo, c.expectCombo) << "ball at x " << c.ballX;
        EXPECT_EQ(gc->totalScore, c.expectScore) << "ball at x " << c.ballX;
        engine::Destroy(go);
        z += 30;
    }
}

TEST_F(BallContacts, GatesGiveTheirTargetColourOrJustAHop) {
    auto& gateGo = GameObject::Create("1-colorgate");
    gateGo.SetTag("ColorGate");
    gateGo.AddComponent<engine::BoxCollider>().SetTrigger(true);
    auto& gate = gateGo.AddComponent<ColorGate>();
    gate.point = Point(2, 0);
    // Far off, so the gate still shows a wrong colour. The ball has to take entry 0 of the point,
    // palette colour 2, and not the shown one.
    gate.point.distance = 1000;
    gate.Init(true, 50);                         // a troll gate, still showing a wrong colour
    gateGo.transform().SetPosition({0, 1, 10});  // its trigger sits 4 further on
    Roll(16);
    EXPECT_EQ(ball->PaletteIndex(), 2);

    auto& whiteGo = GameObject::Create("2-whitegate");
    whiteGo.SetTag("WhiteGate");
    whiteGo.AddComponent<engine::BoxCollider>().SetTrigger(true);
    whiteGo.AddComponent<WhiteGate>();
    whiteGo.transform().SetPosition({0, 1, 20});
    float highest = 0;
    for (float z = 16; z < 22; z += 0.5f) {
        // Keeps the ball's own height, unlike Roll, so the hop can rise and be measured.
        ball->transform().SetPosition({0, ball->transform().position().y, z});
        world.Frame(0.02);
        highest = std::max(highest, ball->transform().localPosition().y);
    }
    for (int i = 0; i < 30; ++i) world.Frame(0.02);
    EXPECT_EQ(ball->PaletteIndex(), 2);
    EXPECT_GT(highest, 2.5f);
    EXPECT_FLOAT_EQ(ball->transform().localPosition().y, 1);
}

// Taking a box hides it and plays its opening in its place: the lid flies off, the flash fades,
// and the opening hides itself; the box is whole again when its pool hands it out anew.
TEST_F(BallContacts, ATakenBoxOpensAndIsWholeAgainWhenReused) {
    RoadPrefabs::Register();
    auto& go = engine::Instantiate(*engine::Resources::LoadPrefab("Prefabs/Run/MisteryBox"));
    auto* box = go.GetComponent<MisteryBox>();
    box->customTrans.position = {0, 0, 5};
    box->customTrans.line = 1;
    box->Init();
    ASSERT_TRUE(box->opening);
    EXPECT_FALSE(box->opening->gameObject().activeSelf());
    // Hold the bobbing box at the ball's height, then roll into it.
    box->boxTrans->SetLocalPosition({0, 1, 0});
    Roll(6);
    EXPECT_EQ(gc->misteryCount, 1);
    EXPECT_FALSE(box->boxTrans->gameObject().activeSelf());
    ASSERT_TRUE(box->opening->gameObject().activeSelf());
    engine::Transform* lid = box->opening->Find("Lid");
    ASSERT_NE(lid, nullptr);
    float lidStart = lid->localPosition().y;
    for (float t = 0; t < MisteryBox::kOpeningTime / 2; t += 0.02f) world.Frame(0.02);
    EXPECT_GT(lid->localPosition().y, lidStart + 1) << "the lid springs up";
    for (float t = 0; t < MisteryBox::kOpeningTime; t += 0.02f) world.Frame(0.02);
    EXPECT_FALSE(box->opening->gameObject().activeSelf());

    box->Init();
    EXPECT_TRUE(box->boxTrans->gameObject().activeSelf());
    EXPECT_FALSE(box->opening->gameObject().activeSelf());
}

// Each moment of the run asks for its own sound, and only that.
struct SoundCase {
    const char* name;
    std::function<void(BallContacts&)> act;
    // In the order the sounds are asked for, since entry i is looked up on the i-th channel from
    // the start. An empty list means silence.
    std::vector<SoundKey> heard;
};

class BallSounds : public BallContacts, public ::testing::WithParamInterface<SoundCase> {
protected:
    // BallContacts is built first, so the ball and director exist by now. The assets path has to
    // be set before the manager's first frame, which reads the sounds from there.
    BallSounds() {
        engine::Application::SetAssetsPath(engine::Application::DefaultAssetsPath());
        sounds = &SoundManager::Create();
        world.Frame(0.02);  // its first frame loads the sounds
    }
    ~BallSounds() override {
        // Runs before the base class is torn down, while the world the manager lives in is still
        // there.
        if (sounds) engine::Destroy(sounds->gameObject());
    }
    SoundManager* sounds = nullptr;
};

// The sound manager plays each sound on the next of its four channels; a channel started
// during the moment has its sound's length left, less the time since.
TEST_P(BallSounds, EachMomentAsksForItsSound) {
    // The channel the next sound will take. With first at 3, two sounds land on channels 3 and 0
    // and leave channel at 1, so one sound too many shows up in the check below.
    const int first = sounds->channel;
    const float start = engine::Time::time();
    GetParam().act(*this);
    const float elapsed = engine::Time::time() - start;
    const auto& heard = GetParam().heard;
    EXPECT_EQ(sounds->channel, (first + static_cast<int>(heard.size())) % 4);
    for (size_t i = 0; i < heard.size(); ++i) {
        const std::string name = SoundManager::NameOf(heard[i]);
        const AudioPlayerData* sound = AudioPlayer::Find(name);
        ASSERT_NE(sound, nullptr) << name;
        const AudioPlayerData* channel = AudioPlayer::Channel((first + static_cast<int>(i)) % 4);
        ASSERT_NE(channel, nullptr);
        EXPECT_NE(channel->id, 0) << name << " was not played";
        EXPECT_LE(channel->time, sound->time + 1e-4f) << name;
        // The lower bound takes off the whole moment, since the sound may have started at its very
        // beginning. The 0.03 s allows for frame rounding, and a short sound may already be at 0.
        EXPECT_GE(channel->time, std::max(0.0f, sound->time - elapsed - 0.03f)) << name;
    }
}

const SoundCase kSoundCases[] = {
    SoundCase{"RealBall",
              [](BallContacts& t) {
                  t.Standing(0, false, 5);
                  t.Roll(8);
              },
              {SoundKey::COLLECT}},
    SoundCase{"WrongBall",
              [](BallContacts& t) {
                  t.Standing(0, true, 5);
                  t.Roll(8);
              },
              {SoundKey::DIE, SoundKey::BALL_DIE}},
    SoundCase{"WrongBallInGodMode",
              [](BallContacts& t) {
                  GSetting::IsGodMode = true;
                  t.Standing(0, true, 5);
                  t.Roll(8);
              },
              {}},
    SoundCase{"WhiteGate",
              [](BallContacts& t) {
                  // Tag and trigger are enough here: no WhiteGate component is added, so the hop
                  // follows from the tag.
                  auto& gate = GameObject::Create("1-whitegate");
                  gate.SetTag("WhiteGate");
                  gate.AddComponent<engine::BoxCollider>().SetTrigger(true);
                  gate.transform().SetPosition({0, 1, 5});
                  t.Roll(8);
              },
              {SoundKey::HOP}},
    SoundCase{"HopToTheNextRoad", [](BallContacts& t) { t.ball->Jump(); }, {SoundKey::HOP}},
    SoundCase{"LandingAfterTheHop", [](BallContacts& t) { t.ball->StopJump(); }, {}}};

INSTANTIATE_TEST_SUITE_P(Moments, BallSounds, ::testing::ValuesIn(kSoundCases),
                         [](const ::testing::TestParamInfo<SoundCase>& p) {
                             // Test names may hold letters, digits and underscores alone and must
                             // differ, which the names in the table have to respect.
                             return std::string(p.param.name);
                         });

TEST_F(BallContacts, TheEndGateIsIgnoredInEndlessMode) {
    auto& end = GameObject::Create("EndGate");
    end.SetTag("EndGameObj");
    end.AddComponent<engine::BoxCollider>().SetTrigger(true);
    end.transform().SetPosition({0, 1, 5});
    Roll(8);
    // Two more seconds of frames, so that results opened after a delay would be caught too.
    for (int i = 0; i < 100; ++i) world.Frame(0.02);
    EXPECT_TRUE(gc->isPlaying);
    EXPECT_EQ(results, 0);
}

TEST_F(BallContacts, TheComboStopsAtTwentyAndPraiseComesEveryFourthCollect) {
    // The combo rises to 20 and stays: 1 + 2 + ... + 20 = 210, then five more collects at 20 add
    // 100, so 310.
    for (int i = 0; i < 25; ++i) gc->AddScore(1);
    EXPECT_EQ(gc->combo, 20);
    EXPECT_EQ(gc->totalScore, 210 + 5 * 20);
    EXPECT_EQ(gc->shownScoreStatus, 6);  // collects 4, 8, ..., 24
    gc->ShowScoreStatus(0);
    EXPECT_EQ(gc->lastScoreStatus, "Miss");
    EXPECT_EQ(gc->shownScoreStatus, 7);
    // This flag suppresses the status, so the counter stays at 7. It is shared and the fixture
    // doesn't reset it, hence the line below that clears it.
    GSetting::IsForScreenRecord = true;
    gc->ShowScoreStatus(0);
    EXPECT_EQ(gc->shownScoreStatus, 7);
    GSetting::IsForScreenRecord = false;
}

TEST(Sky, ThemesLoadOnceAndOutOfRangeIdsFold) {
    engine::World world;
    GSetting::Init();
    auto& sky = GameObject::Create("GameSupport").AddComponent<GameSupport>();
    world.Frame(0.02);
    EXPECT_EQ(sky.loads, 0);  // its own first frame asks for -1
    sky.LoadSkybox(104);
    EXPECT_EQ(sky.currSkyId, 4);
    // 104 was folded to 4 already, so this asks for the sky in place and must not load again; 9
    // folds to 1, a new one, and does.
    sky.LoadSkybox(4);
    EXPECT_EQ(sky.loads, 1);
    sky.LoadSkybox(9);
    EXPECT_EQ(sky.currSkyId, 1);
    EXPECT_EQ(sky.loads, 2);
}

TEST(Camera, DefaultPoseAndPullBack) {
    engine::World world;
    GSetting::Init();
    auto& gc = GameObject::Create("GameController").AddComponent<GameController>();
    auto& cam = GameObject::Create("Camera").AddComponent<engine::render::Camera>();
    gc.mainCamera = cam;
    gc.SetupMainCamera();
    EXPECT_NEAR(cam.transform().localPosition().y, 11, 1e-4f);
    EXPECT_NEAR(cam.transform().localPosition().z, -23, 1e-4f);
    EXPECT_FLOAT_EQ(cam.fieldOfView, 65);
    gc.CameraEndGame(2.75f);
    for (int i = 0; i < 200; ++i) world.Frame(0.02);
    // Both offsets grow by about 2.37, from 11 to 26.1 and from 23 to 54.6, so the camera draws
    // back along the same line. The 4 s of frames let it arrive.
    EXPECT_NEAR(cam.transform().localPosition().y, 26.1f, 0.05f);
    EXPECT_NEAR(cam.transform().localPosition().z, -54.6f, 0.05f);
}

}  // namespace
