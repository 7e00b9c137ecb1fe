// Scripted flows on a stepped clock: the game scene with the interface service, the video
// service (ads off: a video pays at once), the save and the counters; a run is played, a wrong
// ball ends it, and the revive, results and pause screens take over.
#include <string>
#include <vector>

#include "ResultsFixture.h"
#include "data/PlayerDataKeys.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/Ads.h"
#include "game/GameScene.h"
#include "game/Wiring.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"
#include "run/LayCharts.h"
#include "run/RunLinks.h"
#include "services/AdsManager.h"
#include "ui/ContinuePlay.h"
#include "ui/MisteryBoxReward.h"
#include "ui/NoticeMessage.h"
#include "ui/PauseGame.h"
#include "ui/UISupport.h"

namespace results_test {
namespace {

using Qorvane::Data::NoteData;

// Builds one chart note from its time in seconds and its lane; the other fields keep their
// defaults.
NoteData Note(float t, int lane) {
    NoteData n;
    n.timeAppear = t;
    n.stringIndex = lane;
    return n;
}

// A minute of song with its two road breaks at 20 s and 40 s.
void MinuteCharts(Chart& easy, Chart& normal, Chart& advance) {
    // Lanes 0 to 2 carry playable notes and lane 4 marks a break, so the easy chart has one note a
    // second except at 20 and 40.
    for (int s = 1; s <= 60; ++s) {
        float t = static_cast<float>(s);
        if (s == 20 || s == 40)
            easy.push_back(Note(t, 4));
        else
            easy.push_back(Note(t, s % 3));
        // The half and quarter second offsets keep the three charts from sharing a time, and the
        // shifted lanes differ from the easy note of the same second. At s = 4 the easy note is in
        // lane 1 and the normal one at 4.5 in lane 2; at s = 5 the advance note at 5.25 is in lane
        // 1, the easy one in lane 2.
        if (s % 4 == 0) normal.push_back(Note(t + 0.5f, (s + 1) % 3));
        if (s % 5 == 0) advance.push_back(Note(t + 0.25f, (s + 2) % 3));
    }
}

class RunFlow : public SaveWorld {
protected:
    // Builds the world in the order a start of the game needs: links and scenes first, then the
    // services between BeginBuild and EndBuild, then the selected song and the balances, and only
    // then the game scene. The charts are laid last, into the loaded scene. Tests rely on the 100
    // gold, 5 lives and star bonuses set here.
    RunFlow() {
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Reset();
        ConnectRunLinks();
        RunMusic::Use(nullptr);
        world.AddSystem(engine::FramePhase::Input, [] { engine::Input::BeginFrame(); });
        // The home scene is only counted, which lets a test tell one scene change from two.
        world.RegisterScene("1.Home", [this] { ++homeLoads; });
        world.RegisterScene("2.Game", [] { GameScene::Build(); });
        ConnectServiceLinks();
        world.BeginBuild();
        ui = &UISupport::Create();
        ads = &AdsManager::Create();  // ads off until a test starts them
        world.EndBuild();
        Song song = MakeSong(GSetting::FirstSong);
        song.StarBonus1 = 10;
        song.StarBonus2 = 25;
        song.StarBonus3 = 40;
        Select(song);
        save->UnlockLevel(song.Path);
        save->SetIntValue("PlayerGold", 100);
        save->SetIntValue("PlayerLive", 5);
        world.LoadSceneNow("2.Game");
        Chart easy, normal, advance;
        MinuteCharts(easy, normal, advance);
        run_test::LayCharts(world, easy, normal, advance);
    }
    ~RunFlow() override {
        // The slots and the input state are static and outlive the fixture, so they are cleared
        // for the next test.
        AdsLinks::slots() = AdsLinks{};
        engine::Input::Reset();
    }

    GameController& gc() { return *GameController::Instance; }
    // The ready state needs the road built, the play button showing and no run going on. The null
    // checks come first because the loops also call this while the scene may not yet have set
    // these objects.
    bool Ready() {
        return InfiniteRun::Instance && InfiniteRun::Instance->isBuilt() && gc().btnPlay &&
               gc().btnPlay->gameObject().activeSelf() && !gc().isPlaying;
    }
    // Steps until the ready state, then taps to play.
    void StartRun() {
        // The step limit turns a road that is not finished into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 600 && !Ready(); ++i) Steps(1);
        ASSERT_TRUE(Ready()) << "the road never became ready";
        gc().BtnPlay_Click();
        Steps(2);
        ASSERT_TRUE(gc().isPlaying);
    }
    // The ball's wrong-ball contact, after some seconds of play (past the 5 s before which a
    // death goes straight to the results).
    void DieAfter(double seconds) {
        // The death is scripted by calling ShowEndGame directly, so its time does not depend on
        // where the ball is.
        StepSeconds(seconds);
        gc().ShowEndGame();
    }
    void WaitForRevivePopup() {
        // The popup opens some time after the death, so tests step until its instance exists and
        // must not read it before this returns.
        for (int i = 0; i < 200 && !ContinuePlay::instance; ++i) Steps(1);
        ASSERT_TRUE(ContinuePlay::instance) << "no revive offer";
    }
    static bool ResultsShown() { return EndGame::Instance && EndGame::Instance->isShown(); }
    // Presses a button only if a player could see it. Tests that want a second tap on a button
    // that may already be hidden call onClick.Invoke() directly, which skips these checks.
    static void Tap(const engine::Ref<engine::gui::Button>& b) {
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->gameObject().activeInHierarchy()) << b->name() << " is not shown";
        b->onClick.Invoke();
    }

    UISupport* ui = nullptr;
    AdsManager* ads = nullptr;
    int homeLoads = 0;
};

TEST_F(RunFlow, WrongBallThenTheCountdownThenTheResults) {
    GSetting::IsGodMode = true;  // only the scripted death ends this run
    StartRun();
    DieAfter(7);
    EXPECT_FALSE(ContinuePlay::instance) << "the offer waits a second after the death";
    WaitForRevivePopup();
    ContinuePlay& popup = *ContinuePlay::instance;
    EXPECT_TRUE(popup.btnAds->gameObject().activeSelf());
    EXPECT_FALSE(popup.btnDiamond->gameObject().activeSelf()) << "defaults offer the video only";
    // The list starts with the text shown on opening and grows only when the text changes, so many
    // steps at "3" leave one entry and the final list shows the order of the count.
    std::vector<std::string> counts{popup.lbCountDown->text};
    float lastFill = 0;
    int resultsOpened = 0;
    for (int i = 0; i < 250 && !ResultsShown(); ++i) {
        Steps(1);
        // The popup may go away during this step, and the lines below read through its instance.
        if (!ContinuePlay::instance) break;
        if (ContinuePlay::instance->lbCountDown->text != counts.back())
            counts.push_back(ContinuePlay::instance->lbCountDown->text);
        EXPECT_GE(ContinuePlay::instance->circle->fillAmount, lastFill) << "the ring only fills";
        lastFill = ContinuePlay::instance->circle->fillAmount;
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1", "0"}));
    // The fill is sampled once a step and the popup may close before a sample at exactly 1, hence
    // the tolerance.
    EXPECT_NEAR(lastFill, 1, 0.02);
    ASSERT_TRUE(ResultsShown());
    EXPECT_TRUE(gc().isShowEndGame);
    EXPECT_EQ(gc().continuePlayCount, 0);
    // The number of "BestScore: " log lines stands for how often the results opened; another
    // second of play must not add to it.
    resultsOpened = log.Count("BestScore: ");
    StepSeconds(1);
    EXPECT_FALSE(ContinuePlay::instance) << "the popup is gone after its exit";
    EXPECT_EQ(log.Count("BestScore: "), resultsOpened) << "the results open once";
}

TEST_F(RunFlow, ReviveByVideoContinuesTheRun) {
    GSetting::IsGodMode = true;
    GSetting::IsActiveAds = false;  // the video pays at once
    StartRun();
    DieAfter(7);
    // Taken before the popup comes, as the reference for how far the revive moves the run back.
    const float died = InfiniteRun::Instance->positionTimer;
    WaitForRevivePopup();
    // The reference is kept because it turns false once the popup is destroyed, which is checked
    // below, while the instance could be empty by then.
    engine::Ref<ContinuePlay> popup = ContinuePlay::instance;
    Tap(popup->btnAds);
    popup->btnAds->onClick.Invoke();  // a second tap during the close does nothing
    // Declining after the video was accepted must be ignored too, or the results would open over
    // the revived run.
    popup->btnNothanks->onClick.Invoke();
    EXPECT_EQ(EndGame::Instance->showAdsCount, 1);
    // The revive leads back to the ready state, not straight into play, so the test waits for the
    // play button again.
    for (int i = 0; i < 300 && !Ready(); ++i) Steps(1);
    EXPECT_EQ(gc().continuePlayCount, 1) << "one revive";
    EXPECT_EQ(Counter(AchievementType::REVIVE), 1);
    EXPECT_FALSE(popup) << "the popup closed";
    EXPECT_FALSE(ResultsShown());
    ASSERT_TRUE(Ready()) << "back in the ready state";
    float before = InfiniteRun::Instance->positionTimer;
    // A death at 7.0 s, for example, must restart between 6.45 and 6.55 s.
    EXPECT_NEAR(before, died - 0.5f, 0.05f) << "half a second of travel back";
    StepSeconds(2);  // waiting for the tap: the music holds at the restart point
    EXPECT_FALSE(RunMusic::Current().IsPlaying());
    EXPECT_NEAR(RunMusic::Current().GetPosition(), before, 1e-3f);
    gc().BtnPlay_Click();
    Steps(1);
    EXPECT_TRUE(RunMusic::Current().IsPlaying());
    StepSeconds(2);
    EXPECT_TRUE(gc().isPlaying);
    // Two seconds of play must move the clock by more than 1.5 s; the margin leaves room for the
    // start after the tap.
    EXPECT_GT(InfiniteRun::Instance->positionTimer, before + 1.5f) << "the run goes on";
}

TEST_F(RunFlow, ThreeStarGoldIsStoredEvenWhenHomeIsTappedAtOnce) {
    GSetting::IsGodMode = true;
    GSetting::IsDisableEndlessMode = true;  // the song's end leads to the end gate
    StartRun();
    // The song lasts a minute of stepped time, so this limit is far higher than in the other
    // loops.
    for (int i = 0; i < 5000 && !ResultsShown(); ++i) {
        Steps(1);
        // Set again on each step, so coins picked up on the road cannot change the expected sum.
        gc().totalGold = 35;  // the coins of this run
    }
    ASSERT_TRUE(ResultsShown()) << "the run never reached the end gate";
    EXPECT_EQ(EndGame::Instance->starCount, 3);
    Tap(EndGame::Instance->btnHome);
    // Read from the stored preferences right after the tap, with no step in between: the gold must
    // be saved before the scene change begins. The sum is 100 at the start, 35 from the run and 40
    // from StarBonus3, which makes 175.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerGold", 0), 100 + 35 + 40)
        << "gold plus the three-star bonus";
    EndGame::Instance->btnHome->onClick.Invoke();  // a second tap starts no second scene change
    StepSeconds(1.5);
    EXPECT_EQ(homeLoads, 1);
    // The same 175 after the scene change shows that neither the second tap nor leaving the scene
    // pays again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerGold", 0), 175);
}

TEST_F(RunFlow, ReplayCostsALife) {
    GSetting::IsGodMode = true;
    StartRun();
    DieAfter(2);  // too early for a revive: straight to the results
    for (int i = 0; i < 200 && !ResultsShown(); ++i) Steps(1);
    ASSERT_TRUE(ResultsShown());
    EXPECT_FALSE(ContinuePlay::instance);
    StepSeconds(2);
    // The first run may already have been counted, so the replay is measured as a difference.
    int starts = Counter(AchievementType::SONG_START);
    Tap(EndGame::Instance->btnReplay);
    // The life is taken on the tap itself, 5 to 4, both in the save object and in the stored
    // preferences.
    EXPECT_EQ(save->Live, 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerLive", 0), 4);
    EXPECT_EQ(Counter(AchievementType::SONG_START), starts + 1);
    StepSeconds(0.5);  // the window's exit
    for (int i = 0; i < 300 && !Ready(); ++i) Steps(1);
    EXPECT_TRUE(Ready());
    EXPECT_FALSE(ResultsShown());
    // A replay is a new run: score and revive count start from 0, unlike a revive, which raises
    // the count.
    EXPECT_EQ(gc().totalScore, 0);
    EXPECT_EQ(gc().continuePlayCount, 0);
}

TEST_F(RunFlow, PauseResumesTheMusicWhereItStopped) {
    GSetting::IsGodMode = true;
    StartRun();
    StepSeconds(3);
    // The key is only queued here; the input system takes it up during the steps that follow.
    engine::Input::QueueKey(engine::KeyCode::Escape);
    Steps(2);
    ASSERT_TRUE(PauseGame::instance) << "the back key opens the pause popup";
    EXPECT_FALSE(gc().isPlaying);
    // Two clocks are followed, the music's position and the road's positionTimer, since resuming
    // has to bring back both.
    float paused = ui->musicTimer;
    EXPECT_GT(paused, 2.5f);
    float clockAtPause = InfiniteRun::Instance->positionTimer;
    StepSeconds(2);
    // The road clock must not move at all, so it is compared exactly, while the music position may
    // differ by 0.05 s.
    EXPECT_FLOAT_EQ(InfiniteRun::Instance->positionTimer, clockAtPause) << "the run holds while paused";
    EXPECT_NEAR(RunMusic::Current().GetPosition(), paused, 0.05f) << "the music holds while paused";
    float clock = InfiniteRun::Instance->positionTimer;
    Tap(PauseGame::instance->btnResume);
    // Checked before any step, so a jump of the music on resuming would show here and not be
    // hidden by the second of play after it.
    EXPECT_NEAR(RunMusic::Current().GetPosition(), paused, 0.05f);
    StepSeconds(1);
    EXPECT_TRUE(gc().isPlaying);
    EXPECT_FALSE(ui->isPausePopupShow);
    EXPECT_NEAR(RunMusic::Current().GetPosition(), paused + 1, 0.1f) << "and plays on from there";
    // One second of play has to give at least 0.8 s on the road clock, which allows for a short
    // delay after the tap.
    EXPECT_GT(InfiniteRun::Instance->positionTimer, clock + 0.8f);
    EXPECT_FALSE(PauseGame::instance) << "the popup closed";
}

TEST_F(RunFlow, DiamondsReviveOnceAndTooFewOpenTheShop) {
    GSetting::IsGodMode = true;
    SetConfig(RemoteKey::ShowContinueWithoutDiamond, 0);  // video and diamonds, first price 2
    // One diamond against a first price of 2 is what sends the first tap to the shop.
    save->SetIntValue("PlayerDiamond", 1);
    StartRun();
    DieAfter(7);
    WaitForRevivePopup();
    engine::Ref<ContinuePlay> popup = ContinuePlay::instance;
    ASSERT_TRUE(popup->btnDiamond->gameObject().activeSelf());
    EXPECT_EQ(popup->continuePrice, 2);
    EXPECT_FLOAT_EQ(popup->btnAds->transform().localPosition().x, -205) << "the video beside the diamonds";
    // Just over one second takes the count from 3 to 2, so its later return to 3 can be seen.
    StepSeconds(1.1);
    EXPECT_EQ(popup->countTime, 2);

    // One diamond short: the diamond shop covers the popup; the count starts again and waits.
    Tap(popup->btnDiamond);
    EXPECT_EQ(ShopsShown(), std::vector<int>{static_cast<int>(Currency::DIAMOND)});
    EXPECT_TRUE(popup->isShowNotice);
    EXPECT_FALSE(popup->window->gameObject().activeSelf());
    // Longer than the whole count of three, so a count that still ran would have ended in the
    // results.
    StepSeconds(4);
    EXPECT_EQ(popup->countTime, 3) << "frozen while the shop shows";
    EXPECT_FALSE(ResultsShown());

    // The shop closes after a purchase: the price is paid once, however often it is tapped.
    save->SetIntValue("PlayerDiamond", 4);
    // The test clears the flag and shows the window itself, in place of closing the shop. The flag
    // holds the countdown, so it has to be cleared before play goes on.
    popup->isShowNotice = false;
    popup->ShowWindow(0.3f);
    StepSeconds(0.5);
    Tap(popup->btnDiamond);
    popup->btnDiamond->onClick.Invoke();
    popup->btnNothanks->onClick.Invoke();
    EXPECT_EQ(save->Diamond, 2);
    for (int i = 0; i < 300 && !Ready(); ++i) Steps(1);
    EXPECT_EQ(gc().continuePlayCount, 1);
    EXPECT_EQ(Counter(AchievementType::REVIVE), 1);
    EXPECT_FALSE(ResultsShown());
    EXPECT_EQ(EndGame::Instance->showAdsCount, 0) << "a diamond revive is no video";
}

TEST_F(RunFlow, AnUnavailableVideoLeavesTheCountdownToRunOn) {
    GSetting::IsGodMode = true;
    GSetting::IsActiveAds = true;  // no network: the video never loads
    StartRun();
    DieAfter(7);
    WaitForRevivePopup();
    engine::Ref<ContinuePlay> popup = ContinuePlay::instance;
    // Lets the count drop to 2 first; without this, a restart at 3 could not be told from a count
    // that had not moved.
    StepSeconds(1.1);
    Tap(popup->btnAds);
    EXPECT_EQ(popup->countTime, 3) << "the count starts again";
    // Two seconds would bring a running count down to 1.
    StepSeconds(2);
    EXPECT_EQ(popup->countTime, 3) << "and waits for the video";
    StepSeconds(1.5);  // the one retry gives up with the notice
    ASSERT_TRUE(NoticeMessage::instance) << "no unavailable notice";
    EXPECT_EQ(NoticeMessage::instance->lbMessage->text, "REWARD_VIDEO_UNAVAILABLE");
    EXPECT_EQ(popup->countTime, 3);
    NoticeMessage::instance->btnCloseSub->onClick.Invoke();
    // Closing the notice gives up the accepted click, which releases the countdown and lets the
    // loop below reach the results.
    EXPECT_FALSE(popup->isContinueClick);
    for (int i = 0; i < 300 && !ResultsShown(); ++i) Steps(1);
    EXPECT_TRUE(ResultsShown()) << "the count ran on to the results";
    EXPECT_EQ(gc().continuePlayCount, 0);
}

TEST_F(RunFlow, PauseExitLeavesForHome) {
    GSetting::IsGodMode = true;
    StartRun();
    StepSeconds(3);
    ASSERT_GT(InfiniteRun::Instance->positionTimer, 2);
    engine::Input::QueueKey(engine::KeyCode::Escape);
    Steps(2);
    ASSERT_TRUE(PauseGame::instance);
    // A score other than 0 makes the reset on exit visible.
    gc().totalScore = 12;
    Tap(PauseGame::instance->btnExit);
    // Checked on the tap, before the scene changes, so the zero does not come from a newly built
    // scene.
    EXPECT_EQ(gc().totalScore, 0) << "the run's values are reset";
    EXPECT_FALSE(ui->isPausePopupShow);
    StepSeconds(1);
    EXPECT_EQ(homeLoads, 1);
}

// On the home screen the back key's popup is the quit dialog.
class HomeQuit : public SaveWorld {
protected:
    HomeQuit() {
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Reset();
        // The quit request is static state, cleared before the test so an earlier request cannot
        // pass it, and again afterwards so it does not reach other tests.
        engine::Application::ClearQuit();
        world.AddSystem(engine::FramePhase::Input, [] { engine::Input::BeginFrame(); });
        world.RegisterScene("1.Home", [] {});
        world.BeginBuild();
        UISupport::Create();
        world.EndBuild();
        world.LoadSceneNow("1.Home");
        screens_test::QuietHome();
    }
    ~HomeQuit() override {
        engine::Application::ClearQuit();
        engine::Input::Reset();
    }
};

TEST_F(HomeQuit, BackKeyThenExitQuits) {
    engine::Input::QueueKey(engine::KeyCode::Escape);
    Steps(2);
    ASSERT_TRUE(PauseGame::instance);
    // The same popup serves the game and the home screen, so its title tells which of the two was
    // opened.
    auto* title = PauseGame::instance->window->Find("Title")->gameObject().GetComponent<engine::gui::Text>();
    EXPECT_EQ(title->text, "QUIT_ASK");
    engine::Ref<engine::gui::Button> exit = PauseGame::instance->btnExit;
    exit->onClick.Invoke();
    // Exit only records a request that the test can read; the test process itself goes on.
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_TRUE(log.Contains("Quit App"));
}

TEST_F(RunFlow, BoxesWithoutTheBoxWindowStillBringTheButtons) {
    GSetting::IsGodMode = true;
    ASSERT_TRUE(MisteryBoxReward::Instance);
    engine::Destroy(MisteryBoxReward::Instance->gameObject());  // a game scene without the box window
    Steps(1);
    StartRun();
    DieAfter(2);
    // Set after the death but before the results open, so the results start with boxes to hand
    // over.
    gc().misteryCount = 2;  // boxes collected; the box window is not there
    for (int i = 0; i < 200 && !ResultsShown(); ++i) Steps(1);
    ASSERT_TRUE(ResultsShown());
    StepSeconds(3);
    EXPECT_FLOAT_EQ(EndGame::Instance->tranButtons->localPosition().y, -770) << "the button row arrived";
    // With no box window nothing takes the boxes, so the count stays at 2; opening or closing the
    // window would have set it to 0.
    EXPECT_EQ(EndGame::Instance->misteryCount, 2);
}

TEST_F(RunFlow, DeclineWhileAVideoIsPending) {
    GSetting::IsGodMode = true;
    // A video closed without its reward: the offer is never told.
    engine::sdk::AdScript script;
    // The video loads after 0.1 s, shows for no time and then closes early, so no reward and no
    // message reaches the offer.
    script.loadSeconds = 0.1;
    script.showSeconds = 0;
    script.rewardedShows.push_back({engine::sdk::AdScript::Show::CloseEarly, ""});
    engine::sdk::ScopedAdScript scope(script);
    GSetting::IsActiveAds = true;
    ads->Init();
    StartRun();
    DieAfter(7);
    WaitForRevivePopup();
    engine::Ref<ContinuePlay> popup = ContinuePlay::instance;
    StepSeconds(1.1);
    Tap(popup->btnAds);
    // Five seconds is more than the full count of three, so a popup still there proves that the
    // count is held.
    StepSeconds(5);
    EXPECT_TRUE(popup) << "the offer waits for the video";
    EXPECT_FALSE(ResultsShown());
    // Here the decline has to work although a video was accepted, unlike after a paid video, where
    // it is ignored.
    Tap(popup->btnNothanks);
    Steps(2);
    EXPECT_TRUE(ResultsShown()) << "declining still leads to the results";
    EXPECT_EQ(gc().continuePlayCount, 0);
}

TEST_F(RunFlow, BackKeyDoesNothingOverTheReviveOffer) {
    GSetting::IsGodMode = true;
    StartRun();
    DieAfter(7);
    WaitForRevivePopup();
    // The same key and the same two steps open the pause popup during play, so its absence here
    // comes from the revive offer.
    engine::Input::QueueKey(engine::KeyCode::Escape);
    Steps(2);
    EXPECT_FALSE(PauseGame::instance);
    EXPECT_TRUE(ContinuePlay::instance);
}

}  // namespace
}  // namespace results_test
