// The advertisement service over the stand-in: every reward row with its screen there and
// gone, ads switched off, the play-time clock on every way a video ends, the retry and the
// give-up, and the interstitial caps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "data/AchievementData.h"
#include "data/Song.h"
#include "engine/gui/Canvas.h"
#include "services/AdIronSource.h"

namespace {

using adstest::AdsFixture;
using engine::sdk::AdScript;
using Calls = std::vector<std::string>;

// Every screen link records its calls; `present` says whether the screens are there.
class Rewards : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        AdsLinks& l = AdsLinks::slots();
        auto there = [this] { return present; };
        auto record = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        for (AdsLinks::Screen* s : {&l.shop, &l.challenge, &l.continuePlay, &l.dailyReward, &l.endGame,
                                    &l.misteryBox, &l.noteEvent, &l.home})
            s->present = there;
        l.onBallUnlockAdsDone = record("ballUnlock");
        l.onRoadUnlockAdsDone = record("roadUnlock");
        l.challengeWaitsForUnlock = [this] { return challengeWaits; };
        l.onChallengeUnlockLevelDone = record("challengeUnlock");
        l.onChallengeDoubleRewardsDone = record("challengeX2");
        l.onContinueAdsDone = record("continue");
        l.onDailyRewardAdsDone = record("daily");
        l.onTryPlayReplayAdsDone = record("tryReplay");
        l.onNewSongUnlockAdsDone = record("newSong");
        l.setRewardMisteryBoxAds = record("misteryFlag");
        l.onMisteryOpenAdsDone = record("misteryOpen");
        l.onMisteryX2AdsDone = record("misteryX2");
        l.onNoteEventAdsDone = record("noteEvent");
        l.homeLoadSong = [this](bool isFirst) { calls.push_back(isFirst ? "homeLoad first" : "homeLoad"); };
        l.homePlaySong = [this](const std::string& path, bool life) {
            calls.push_back("homePlay " + path + (life ? " life" : ""));
        };
        l.recycleFileObjects = record("recycle");
    }

    bool present = true;
    bool challengeWaits = false;
    Calls calls;
};

struct Row {
    VIDEOREWARD reward;
    Calls whenPresent;
};

const Row kRows[] = {
    {VIDEOREWARD::UNLOCK_BALL, {"ballUnlock"}},
    {VIDEOREWARD::UNLOCK_ROAD, {"roadUnlock"}},
    {VIDEOREWARD::UNLOCK_THEME, {}},
    {VIDEOREWARD::CONTINUE, {"continue"}},
    {VIDEOREWARD::GET_DIAMOND, {}},
    {VIDEOREWARD::X2_DIAMOND, {"daily"}},
    {VIDEOREWARD::TRYPLAY_REPLAY, {"tryReplay"}},
    {VIDEOREWARD::MISTERY_OPEN, {"misteryFlag", "misteryOpen"}},
    {VIDEOREWARD::MISTERY_X2, {"misteryFlag", "misteryX2"}},
    {VIDEOREWARD::NEW_SONG_UNLOCK, {"newSong"}},
    {VIDEOREWARD::SKIPABLE_ENDGAME, {}},
    {VIDEOREWARD::SKIPABLE, {}},
    {VIDEOREWARD::X2_CHALLENGE, {"challengeX2"}},
    {VIDEOREWARD::TEST, {}},
    {VIDEOREWARD::X2_NOTE_EVENT, {"noteEvent"}},
};

TEST_F(Rewards, WithAdsOffEachRowReachesItsScreenAtOnceOnlyWhileTheScreenIsThere) {
    GSetting::IsActiveAds = false;
    for (const Row& row : kRows) {
        for (bool there : {true, false}) {
            present = there;
            calls.clear();
            ads->ShowRewardAds(row.reward);
            EXPECT_EQ(calls, there ? row.whenPresent : Calls{})
                << EnumName(row.reward) << (there ? " with its screen" : " without its screen");
        }
    }
    EXPECT_EQ(EventCount("videoads_request"), 0) << "no video, no video events";
    EXPECT_TRUE(ClockRunning());
}

TEST_F(Rewards, AnEarnedVideoPaysTheRowThatAskedOnce) {
    InitLoaded();
    ads->ShowRewardAds(VIDEOREWARD::X2_CHALLENGE);
    Run(2.3);
    EXPECT_EQ(calls, Calls{"challengeX2"});
    EXPECT_EQ(EventCount("videoads_request"), 1);
    EXPECT_EQ(EventCount("videoads_finish"), 1);
}

TEST_F(Rewards, AVideoThatPaysAfterItsScreenClosedGrantsNothing) {
    InitLoaded();
    ads->ShowRewardAds(VIDEOREWARD::CONTINUE);
    Run(1);
    present = false;  // the continue popup closed meanwhile
    Run(1.3);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ClockRunning());
}

TEST_F(Rewards, AVideoPricedShopRowIsGrantedWithAdsOff) {
    GSetting::IsActiveAds = false;
    save->SetIntValue("PlayerGold", 100);
    ShopItem row;
    row.Name = "Gold pack";
    row.EarnType = Currency::GOLD;
    row.Earn = 50;
    row.PriceType = Currency::ADS;
    ads->ShowRewardAds(VIDEOREWARD::BUY_ITEM, nullptr, true, &row);
    EXPECT_EQ(save->Gold, 150);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerGold"), 150);
}

TEST_F(Rewards, TheShopRowSurvivesTheRetryAndIsGrantedWhenTheVideoPays) {
    save->SetIntValue("PlayerGold", 10);
    ShopItem row;
    row.EarnType = Currency::GOLD;
    row.Earn = 5;
    row.PriceType = Currency::ADS;
    script().loadSeconds = 2.5;
    ads->Init();
    ads->ShowRewardAds(VIDEOREWARD::BUY_ITEM, nullptr, true, &row);
    Run(3.1);
    EXPECT_EQ(save->Gold, 10) << "the retry shows the video";
    Run(2.3);
    EXPECT_EQ(save->Gold, 15);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerGold"), 15);
}

TEST_F(Rewards, ABuyItemRewardWithNoRowRecordedGrantsNothing) {
    GSetting::IsActiveAds = false;
    save->SetIntValue("PlayerGold", 10);
    const int diamond = save->Diamond, live = save->Live;
    ads->ShowRewardAds(VIDEOREWARD::BUY_ITEM);
    EXPECT_EQ(save->Gold, 10);
    EXPECT_EQ(save->Diamond, diamond);
    EXPECT_EQ(save->Live, live);
}

class UnlockSong : public Rewards {
protected:
    void SetUp() override {
        Rewards::SetUp();
        engine::GameObject::Create("AchievementData").AddComponent<AchievementData>();
        Song song;
        song.Path = "night_drive.mp3";
        song.Name = "Night Drive";
        GSetting::ListSong = {song};
        GSetting::IsActiveAds = false;
    }
    void TearDown() override {
        GSetting::ListSong.clear();
        Rewards::TearDown();
    }
    bool Unlocked(const std::string& path) const {
        const auto& u = save->UnlockedLevel;
        return std::find(u.begin(), u.end(), path) != u.end();
    }
};

TEST_F(UnlockSong, AWaitingChallengeWindowTakesTheUnlock) {
    challengeWaits = true;
    ads->videoUnlockLevel = "night_drive.mp3";
    ads->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG);
    EXPECT_EQ(calls, Calls{"challengeUnlock"});
    EXPECT_FALSE(Unlocked("night_drive.mp3"));
}

TEST_F(UnlockSong, OtherwiseTheSongIsUnlockedCountedAndPlayedFromHome) {
    ads->videoUnlockLevel = "night_drive.mp3";
    ads->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG);
    EXPECT_TRUE(Unlocked("night_drive.mp3"));
    EXPECT_EQ(AchievementData::GetInt(AchievementType::UNLOCK_SONG_BY_ADS), 1);
    EXPECT_EQ(calls, (Calls{"homeLoad", "homePlay night_drive.mp3 life"}));
    EXPECT_EQ(EventCount("item_buy"), 1);

    present = false;  // no home screen: unlocked, not played
    calls.clear();
    ads->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(AchievementData::GetInt(AchievementType::UNLOCK_SONG_BY_ADS), 2);
}

TEST_F(UnlockSong, AnEmptyOrUnknownSongUnlocksNothing) {
    for (const char* path : {"", "gone.mp3"}) {
        ads->videoUnlockLevel = path;
        ads->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG);
        EXPECT_FALSE(Unlocked(path)) << path;
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(AchievementData::GetInt(AchievementType::UNLOCK_SONG_BY_ADS), 0);
}

TEST_F(Rewards, ATryPlayVideoStartsATryRunOfTheSelectedSong) {
    GSetting::IsActiveAds = false;
    GSetting::SelectedPath = "night_drive.mp3";
    GSetting::IsTryPlay = false;
    ads->ShowRewardAds(VIDEOREWARD::TRYPLAY);
    EXPECT_TRUE(GSetting::IsTryPlay);
    EXPECT_EQ(GSetting::TryPlayCount, 0) << "one try per video by default";
    EXPECT_EQ(calls, Calls{"recycle"});
    EXPECT_EQ(save->LastSongId, "night_drive.mp3");
    GSetting::IsTryPlay = false;
    GSetting::SelectedPath.clear();
}

// How a shown video ends, and what the clock and the player see afterwards.
struct Ending {
    const char* name;
    AdScript::Show outcome;
    bool pays;
    const char* notice;
};

class VideoEndings : public Rewards, public ::testing::WithParamInterface<Ending> {};

TEST_P(VideoEndings, ThePlayTimeClockRunsAgainWhicheverWayTheVideoEnds) {
    const Ending& e = GetParam();
    InitLoaded();
    script().rewardedShows.push_back({e.outcome, "Internal error"});
    ads->ShowRewardAds(VIDEOREWARD::CONTINUE);
    EXPECT_FALSE(ClockRunning()) << "stopped while the video plays";
    Run(2.5);
    EXPECT_TRUE(ClockRunning());
    EXPECT_EQ(calls, e.pays ? Calls{"continue"} : Calls{});
    EXPECT_EQ(NoticeText(), e.notice);
    Run(1.2);
    // A closed video starts the next load at once; after a failed show the next request does.
    EXPECT_EQ(ads->adn->isAdVideoAvailable(), e.outcome != AdScript::Show::FailToShow);
}

INSTANTIATE_TEST_SUITE_P(Rewarded, VideoEndings,
                         ::testing::Values(Ending{"Earned", AdScript::Show::EarnAndClose, true, ""},
                                           Ending{"ClosedBeforeEarned", AdScript::Show::CloseThenEarn, true,
                                                  ""},
                                           Ending{"ClosedEarly", AdScript::Show::CloseEarly, false, ""},
                                           Ending{"FailedToShow", AdScript::Show::FailToShow, false,
                                                  "VideoError: Internal error"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Rewards, ARequestWithNoVideoRetriesOnceAfterThreeSecondsForTheSameReward) {
    script().loadSeconds = 2.5;
    ads->Init();
    ads->ShowRewardAds(VIDEOREWARD::X2_DIAMOND);
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(ads->waitingForVideo());
    Run(2.9);
    EXPECT_TRUE(calls.empty());
    Run(0.2);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(ClockRunning()) << "the retry found the video and shows it";
    Run(2.3);
    EXPECT_EQ(calls, Calls{"daily"});
    EXPECT_EQ(NoticeText(), "");
    EXPECT_TRUE(ClockRunning());
}

TEST_F(Rewards, ARequestThatStillFindsNoVideoGivesUpWithTheNoticeAndTheClockRunning) {
    for (int i = 0; i < 4; ++i) script().rewardedLoads.push_back({false, "No fill"});
    ads->Init();
    Run(1.2);
    ads->ShowRewardAds(VIDEOREWARD::CONTINUE);
    EXPECT_TRUE(OverlayShown());
    EXPECT_FALSE(ClockRunning());
    Run(3.1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(NoticeText(), "REWARD_VIDEO_UNAVAILABLE");
    EXPECT_TRUE(ClockRunning());
    EXPECT_TRUE(calls.empty());
    Run(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(EventCount("videoads_request"), 2) << "the request and its one retry";
}

TEST_F(Rewards, WithTheInertAdapterEveryRequestEndsInTheNotice) {
    auto& inert = engine::GameObject::Create("Inert").AddComponent<AdIronSource>();
    ads->mainAdn = &inert;
    ads->Init();
    ads->ShowRewardAds(VIDEOREWARD::CONTINUE);
    Run(3.1);
    EXPECT_EQ(NoticeText(), "REWARD_VIDEO_UNAVAILABLE");
    EXPECT_TRUE(ClockRunning());
    EXPECT_TRUE(calls.empty());
}

class Interstitials : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        save->IsAdsOn = true;
        InitLoaded();
    }
    // One end-of-run request; true when an interstitial opened.
    bool EndOfRun() {
        const int before = engine::sdk::MobileAds::showsOpen();
        ads->RequestInterstitialVideo();
        const bool opened = engine::sdk::MobileAds::showsOpen() > before;
        Run(2.3);  // watched to its end; the next one loads meanwhile
        Run(1.2);
        return opened;
    }
};

TEST_F(Interstitials, TheFirstRequestShowsThenTheCapsHoldUntilTheTenthRequest) {
    EXPECT_TRUE(EndOfRun()) << "nextAdsTime starts at 0";
    EXPECT_EQ(EventCount("fullads_click"), 1) << "the opening is reported as a click";
    int shownAt = 0;
    for (int request = 1; request <= 10 && !shownAt; ++request)
        if (EndOfRun()) shownAt = request;
    EXPECT_EQ(shownAt, 10) << "within 30 s of game time only the tenth request shows";
}

TEST_F(Interstitials, AfterOneClosesTheNextWaitsThirtySecondsOfGameTime) {
    ASSERT_TRUE(EndOfRun());
    Run(20);
    EXPECT_FALSE(EndOfRun());
    Run(7);
    EXPECT_TRUE(EndOfRun()) << "more than 30 s after the close";
}

TEST_F(Interstitials, ARewardedPayoutResetsTheCaps) {
    ads->nextGameCount = 9;
    ads->ShowRewardAds(VIDEOREWARD::SKIPABLE);
    Run(2.3);
    EXPECT_EQ(ads->nextGameCount, 0);
    EXPECT_FALSE(EndOfRun());
}

TEST_F(Interstitials, NoneForVipOrWithAdsRemovedOrSwitchedOff) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"VIP", [this] { save->IsVIP = true; }},
        {"ads removed", [this] { save->IsAdsOn = false; }},
        {"switch off", [] { GSetting::IsActiveAds = false; }},
    };
    for (const auto& [name, apply] : cases) {
        save->IsVIP = false;
        save->IsAdsOn = true;
        GSetting::IsActiveAds = true;
        apply();
        EXPECT_FALSE(EndOfRun()) << name;
    }
}

}  // namespace

namespace {

// The placeholder in the window: the player's tap on its close button ends the video.
TEST_F(Rewards, ATapOnThePlaceholdersCloseButtonBeforeTheCountdownEndsPaysNothing) {
    script().interactive = true;
    script().showSeconds = 5;
    InitLoaded();
    ads->ShowRewardAds(VIDEOREWARD::CONTINUE);
    Run(1);
    ASSERT_EQ(engine::sdk::MobileAds::showsOpen(), 1);
    engine::gui::Canvas::ForceUpdateCanvases();
    // The close button sits in the top right corner of the 1080x1920 canvas.
    engine::Input::QueuePointer(engine::PointerEvent::Down, {970, 1760});
    engine::Input::QueuePointer(engine::PointerEvent::Up, {970, 1760});
    Run(0.1);
    EXPECT_EQ(engine::sdk::MobileAds::showsOpen(), 0);
    Run(6);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ClockRunning());
}

}  // namespace
