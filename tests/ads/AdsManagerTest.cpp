// The advertisement service over the stand-in, wired as the composition root wires it: every
// reward row reaching its screen only while it is there, the song unlock a video pays, ads
// switched off, the play-time clock on every way a video ends, the retry and the give-up, and
// the interstitial caps. The screens' own suites drive each screen's payout.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "data/AchievementData.h"
#include "data/Song.h"
#include "engine/core/Log.h"
#include "engine/gui/Canvas.h"
#include "services/AdIronSource.h"

namespace {

using adstest::AdsFixture;
using engine::sdk::AdScript;

constexpr const char* kSong = "night_drive.mp3";

// A song a video can unlock: what it pays is seen in the save and the counters.
class Rewards : public AdsFixture {
protected:
    // The base set-up runs first because it creates the service that the last line here writes to.
    // The song has to be in ListSong as well as in videoUnlockLevel, since an unlock for a path
    // the list does not know is refused.
    void SetUp() override {
        AdsFixture::SetUp();
        engine::GameObject::Create("AchievementData").AddComponent<AchievementData>();
        Song song;
        song.Path = kSong;
        song.Name = "Night Drive";
        GSetting::ListSong = {song};
        ads->videoUnlockLevel = kSong;
    }
    // ListSong is static and would otherwise carry this song into the next test.
    void TearDown() override {
        GSetting::ListSong.clear();
        AdsFixture::TearDown();
    }
    bool Unlocked(const std::string& path) const {
        const auto& u = save->UnlockedLevel;
        return std::find(u.begin(), u.end(), path) != u.end();
    }
    // Song unlocks paid by video so far.
    static int Paid() { return AchievementData::GetInt(AchievementType::UNLOCK_SONG_BY_ADS); }
};

struct Row {
    VIDEOREWARD reward;
    const char* screen;  // the screen the row pays, or nullptr for a row that pays nobody
};

// UNLOCK_SONG, TRYPLAY and BUY_ITEM are left out because they take effect without a screen of
// their own; separate tests below cover them.
const Row kRows[] = {
    {VIDEOREWARD::UNLOCK_BALL, "the shop"},
    {VIDEOREWARD::UNLOCK_ROAD, "the shop"},
    {VIDEOREWARD::UNLOCK_THEME, nullptr},
    {VIDEOREWARD::CONTINUE, "the continue popup"},
    {VIDEOREWARD::GET_DIAMOND, nullptr},
    {VIDEOREWARD::X2_DIAMOND, "the daily reward"},
    {VIDEOREWARD::TRYPLAY_REPLAY, "the results window"},
    {VIDEOREWARD::MISTERY_OPEN, "the mystery box"},
    {VIDEOREWARD::MISTERY_X2, "the mystery box"},
    {VIDEOREWARD::NEW_SONG_UNLOCK, "the results window"},
    {VIDEOREWARD::SKIPABLE_ENDGAME, nullptr},
    {VIDEOREWARD::SKIPABLE, nullptr},
    {VIDEOREWARD::X2_CHALLENGE, "the challenge window"},
    {VIDEOREWARD::TEST, nullptr},
    {VIDEOREWARD::X2_NOTE_EVENT, "the music event"},
};

TEST_F(Rewards, WithAdsOffEachRowAsksForItsScreenAtOnceAndGrantsNothingWithoutIt) {
    GSetting::IsActiveAds = false;
    for (const Row& row : kRows) {
        // A fresh capture for each row keeps one row's messages out of the next row's counts.
        engine::LogCapture log;
        ads->ShowRewardAds(row.reward);
        // The fallback for a null screen is needed because appending a null pointer to a string is
        // undefined. For such rows the text is only searched for and must not be found.
        const std::string gone = std::string("Reward ") + std::string(EnumName(row.reward)) + ": " +
                                 (row.screen ? row.screen : "") + " is gone, nothing granted";
        EXPECT_EQ(log.Count(gone), row.screen ? 1 : 0) << EnumName(row.reward);
        // Counting the shorter text as well catches a message that names the wrong screen: the
        // full text and the short one must both occur exactly once, or not at all for a row
        // without a screen.
        EXPECT_EQ(log.Count("is gone"), row.screen ? 1 : 0) << EnumName(row.reward);
        EXPECT_EQ(log.Count("link not connected"), 0) << "the root fills every link";
    }
    EXPECT_EQ(EventCount("videoads_request"), 0) << "no video, no video events";
    EXPECT_TRUE(ClockRunning());
}

TEST_F(Rewards, AnEarnedVideoPaysTheRowThatAskedOnce) {
    InitLoaded();
    ads->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG);
    EXPECT_FALSE(Unlocked(kSong)) << "not before the video pays";
    // The show lasts 2 s, so 2.3 s takes it past its end with a small margin.
    Run(2.3);
    EXPECT_TRUE(Unlocked(kSong));
    EXPECT_EQ(Paid(), 1);
    EXPECT_EQ(EventCount("videoads_request"), 1);
    EXPECT_EQ(EventCount("videoads_finish"), 1);
}

TEST_F(Rewards, AVideoThatPaysWhileItsScreenIsGoneGrantsNothing) {
    InitLoaded();
    ads->ShowRewardAds(VIDEOREWARD::CONTINUE);
    Run(1);
    // The capture begins 1 s into the 2 s show, so the payout at its end falls inside the captured
    // 1.3 s.
    engine::LogCapture log;
    Run(1.3);
    EXPECT_EQ(log.Count("Reward CONTINUE: the continue popup is gone, nothing granted"), 1);
    // A payout that finds no screen must still restart the clock, or play time would stay stopped
    // for the rest of the session.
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
    // The shop row travels with the request, because BUY_ITEM alone does not say what was bought.
    // With ads off it is granted inside this call: 100 + 50 gives 150, in memory and in the
    // preferences.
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
    // Loading takes 2.5 s, so the immediate request finds no video and the retry at 3 s finds one.
    script().loadSeconds = 2.5;
    ads->Init();
    ads->ShowRewardAds(VIDEOREWARD::BUY_ITEM, nullptr, true, &row);
    Run(3.1);
    EXPECT_EQ(save->Gold, 10) << "the retry shows the video";
    // At 3.1 s the video is still playing and nothing has been paid. It ends near 5 s, and this
    // wait reaches 5.4 s, when the row's 5 gold must have been added to the 10.
    Run(2.3);
    EXPECT_EQ(save->Gold, 15);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerGold"), 15);
}

TEST_F(Rewards, ABuyItemRewardWithNoRowRecordedGrantsNothing) {
    GSetting::IsActiveAds = false;
    save->SetIntValue("PlayerGold", 10);
    // All three balances are compared, so a leftover or default row that paid any currency would
    // be noticed.
    const int diamond = save->Diamond, live = save->Live;
    ads->ShowRewardAds(VIDEOREWARD::BUY_ITEM);
    EXPECT_EQ(save->Gold, 10);
    EXPECT_EQ(save->Diamond, diamond);
    EXPECT_EQ(save->Live, live);
}

TEST_F(Rewards, AnUnlockIsCountedAndOnlyPlayedFromTheHomeScreen) {
    GSetting::IsActiveAds = false;
    engine::LogCapture log;
    ads->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG);
    EXPECT_TRUE(Unlocked(kSong));
    EXPECT_EQ(Paid(), 1);
    EXPECT_EQ(EventCount("item_buy"), 1);
    EXPECT_EQ(log.Count("link not connected"), 0) << "no home screen: unlocked, not played";
    // The song is already unlocked here, yet the video still counts: the counter follows paid
    // videos, not distinct songs.
    ads->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG);
    EXPECT_EQ(Paid(), 2);
}

TEST_F(Rewards, AnEmptyOrUnknownSongUnlocksNothing) {
    GSetting::IsActiveAds = false;
    for (const char* path : {"", "gone.mp3"}) {
        ads->videoUnlockLevel = path;
        // Each path gets its own capture, so the refusal of the first cannot satisfy the check for
        // the second.
        engine::LogCapture log;
        ads->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG);
        EXPECT_FALSE(Unlocked(path)) << path;
        EXPECT_TRUE(log.Contains("nothing granted")) << path;
    }
    // Read after both tries: a refused unlock must not raise the counter either.
    EXPECT_EQ(Paid(), 0);
}

TEST_F(Rewards, ATryPlayVideoStartsATryRunOfTheSelectedSong) {
    GSetting::IsActiveAds = false;
    // A try run takes its song from SelectedPath, not from videoUnlockLevel, and records it as the
    // save's last song.
    GSetting::SelectedPath = kSong;
    GSetting::IsTryPlay = false;
    engine::LogCapture log;
    ads->ShowRewardAds(VIDEOREWARD::TRYPLAY);
    EXPECT_TRUE(GSetting::IsTryPlay);
    EXPECT_EQ(GSetting::TryPlayCount, 0) << "one try per video by default";
    EXPECT_TRUE(GSetting::AllFileObject.empty());
    EXPECT_EQ(save->LastSongId, kSong);
    EXPECT_TRUE(log.Contains("LoadLevel 2.Game")) << "the interface service changes to the game scene";
    // The fixture does not restore these two statics, so the test does it by hand; otherwise a
    // later test would begin in a try run.
    GSetting::IsTryPlay = false;
    GSetting::SelectedPath.clear();
}

// How a shown video ends, and what the clock and the player see afterwards.
struct Ending {
    const char* name;
    AdScript::Show outcome;
    bool pays;
    // Empty when no notice is expected, which matches what NoticeText returns when there is no
    // message on screen.
    const char* notice;
};

class VideoEndings : public Rewards, public ::testing::WithParamInterface<Ending> {};

TEST_P(VideoEndings, ThePlayTimeClockRunsAgainWhicheverWayTheVideoEnds) {
    const Ending& e = GetParam();
    InitLoaded();
    // The error text is queued for every outcome, but only the failed show may bring it to the
    // player. The entry has to be in place before the request that uses it.
    script().rewardedShows.push_back({e.outcome, "Internal error"});
    ads->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG);
    EXPECT_FALSE(ClockRunning()) << "stopped while the video plays";
    Run(2.5);
    EXPECT_TRUE(ClockRunning());
    EXPECT_EQ(Paid(), e.pays ? 1 : 0);
    EXPECT_EQ(NoticeText(), e.notice);
    // This leaves time for the 1 s load that a closed video starts, so availability can be judged
    // afterwards.
    Run(1.2);
    // A closed video starts the next load at once; after a failed show the next request does.
    EXPECT_EQ(ads->adn->isAdVideoAvailable(), e.outcome != AdScript::Show::FailToShow);
}

// CloseThenEarn covers a network that reports the close before the reward. The late reward must
// still pay, so a close alone cannot be taken as a refusal.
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
    ads->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG);
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(ads->waitingForVideo());
    // The load is done at 2.5 s, but nothing has been paid by 2.9 s: the retry keeps its fixed
    // three-second wait and does not start as soon as a video is ready.
    Run(2.9);
    EXPECT_EQ(Paid(), 0);
    Run(0.2);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(ClockRunning()) << "the retry found the video and shows it";
    // The retried show began near 3 s and takes 2 s, so it has ended by 5.4 s and paid the
    // original reward once.
    Run(2.3);
    EXPECT_EQ(Paid(), 1);
    EXPECT_EQ(NoticeText(), "");
    EXPECT_TRUE(ClockRunning());
}

TEST_F(Rewards, ARequestThatStillFindsNoVideoGivesUpWithTheNoticeAndTheClockRunning) {
    // Several failures are queued so that loads after the first also fail. A load with the default
    // script would succeed after 1 s and give the retry a video to show.
    for (int i = 0; i < 4; ++i) script().rewardedLoads.push_back({false, "No fill"});
    ads->Init();
    Run(1.2);
    ads->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG);
    EXPECT_TRUE(OverlayShown());
    // The clock already stands still during the wait, so giving up has to restart it just as the
    // end of a video does.
    EXPECT_FALSE(ClockRunning());
    Run(3.1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(NoticeText(), "REWARD_VIDEO_UNAVAILABLE");
    EXPECT_TRUE(ClockRunning());
    EXPECT_EQ(Paid(), 0);
    // Five more seconds are longer than another three-second wait, so a second retry would show up
    // in the request count.
    Run(5);
    EXPECT_EQ(Paid(), 0);
    EXPECT_EQ(EventCount("videoads_request"), 2) << "the request and its one retry";
}

TEST_F(Rewards, WithTheInertAdapterEveryRequestEndsInTheNotice) {
    auto& inert = engine::GameObject::Create("Inert").AddComponent<AdIronSource>();
    // The adapter is replaced before Init, so the service never starts loading through the linked
    // one.
    ads->mainAdn = &inert;
    ads->Init();
    ads->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG);
    Run(3.1);
    EXPECT_EQ(NoticeText(), "REWARD_VIDEO_UNAVAILABLE");
    EXPECT_TRUE(ClockRunning());
    EXPECT_EQ(Paid(), 0);
}

// Interstitials need the save's IsAdsOn flag and a loaded advertisement, so both are prepared here
// and each test can start with a request.
class Interstitials : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        save->IsAdsOn = true;
        InitLoaded();
    }
    // One end-of-run request; true when an interstitial opened.
    bool EndOfRun() {
        // The number of open shows is compared directly around the request, because a show opens
        // within the call or not at all. Each call then advances the clock by 3.5 s, whether or
        // not one opened, and tests that count seconds must include this.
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
    // The loop stops at the first request that opens one and keeps its number. A result of 0 would
    // mean that none of the ten did.
    for (int request = 1; request <= 10 && !shownAt; ++request)
        if (EndOfRun()) shownAt = request;
    EXPECT_EQ(shownAt, 10) << "within 30 s of game time only the tenth request shows";
}

TEST_F(Interstitials, AfterOneClosesTheNextWaitsThirtySecondsOfGameTime) {
    ASSERT_TRUE(EndOfRun());
    // The first call ends about 1.5 s after the close, so this wait puts the next request near
    // 21.5 s, still too early. That call adds 3.5 s and the 7 s wait brings the third request to
    // about 32 s, past the limit.
    Run(20);
    EXPECT_FALSE(EndOfRun());
    Run(7);
    EXPECT_TRUE(EndOfRun()) << "more than 30 s after the close";
}

TEST_F(Interstitials, ARewardedPayoutResetsTheCaps) {
    // With nine requests counted, the next would be the tenth and would show if the payout did not
    // reset the count.
    ads->nextGameCount = 9;
    ads->ShowRewardAds(VIDEOREWARD::SKIPABLE);
    Run(2.3);
    EXPECT_EQ(ads->nextGameCount, 0);
    // In a fresh world the first request shows, as the caps test proves. A refusal here means the
    // payout restarted the time limit too, even for a reward that pays no screen.
    EXPECT_FALSE(EndOfRun());
}

TEST_F(Interstitials, NoneForVipOrWithAdsRemovedOrSwitchedOff) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"VIP", [this] { save->IsVIP = true; }},
        {"ads removed", [this] { save->IsAdsOn = false; }},
        {"switch off", [] { GSetting::IsActiveAds = false; }},
    };
    // Every pass first restores the state in which interstitials are allowed, so each case is
    // refused for its own condition and not for one left over from the case before.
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
    // A 5 s countdown leaves room for a tap after 1 s, well before the reward is due.
    script().showSeconds = 5;
    InitLoaded();
    ads->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG);
    Run(1);
    ASSERT_EQ(engine::sdk::MobileAds::showsOpen(), 1);
    // The layout has to be current before the tap, so that the button already lies under the
    // queued pointer position.
    engine::gui::Canvas::ForceUpdateCanvases();
    // The close button sits in the top right corner of the 1080x1920 canvas.
    engine::Input::QueuePointer(engine::PointerEvent::Down, {970, 1760});
    engine::Input::QueuePointer(engine::PointerEvent::Up, {970, 1760});
    Run(0.1);
    EXPECT_EQ(engine::sdk::MobileAds::showsOpen(), 0);
    // This runs beyond the full 5 s countdown, so a reward still pending after the early close
    // would be paid here and fail the next check.
    Run(6);
    EXPECT_EQ(Paid(), 0);
    EXPECT_TRUE(ClockRunning());
}

}  // namespace
