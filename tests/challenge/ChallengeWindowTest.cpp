// The challenge window on a stepped clock: runs raise the cap, claims pay each cap once, the
// doubling video pays the unclaimed caps twice, and a locked song is started by a video.
#include <string>

#include "ChallengeFixture.h"
#include "data/AchievementData.h"
#include "data/RemoteCfg.h"
#include "ui/ReceiveCurrency.h"

namespace challenge_test {
namespace {

// Plays the challenge window from a finished run to the claim, the doubling video and the start of
// the song, and checks balances, stored record, popups and timing. A run raises Cap, and a claim
// or a doubling pays the caps between Earn and Cap and then moves Earn up to Cap, which is what
// stops a second payment. Money is checked right after the press, while icons, popups and closing
// are checked after the clock has been stepped. With ads off, a video's reward arrives within the
// press itself.
class ChallengeWindow : public ChallengeWorld {};

TEST_F(ChallengeWindow, ARunRaisesTheCapAndNeverLowersIt) {
    Today(0, 0);
    struct Run {
        int score;
        int cap;
    };
    // The runs act on one record in this order. 400 passes 333 and gives cap 1, the weaker 200
    // leaves it there, 700 passes 666, and 1000 meets the target; the low scores in between would
    // show a cap being overwritten.
    const Run runs[] = {{100, 0}, {400, 1}, {200, 1}, {700, 2}, {0, 2}, {1000, 3}, {10, 3}};
    for (const auto& run : runs) {
        window->CheckChallenge(run.score, true);
        EXPECT_EQ(GSetting::CurrentChallenge->Cap, run.cap) << run.score;
        EXPECT_EQ(Stored().Cap, run.cap) << "saved after " << run.score;
        EXPECT_EQ(Stored().Earn, 0);
    }
    EXPECT_TRUE(Stored().IsDone);

    // Another song's run, and a run with no challenge today, change nothing.
    Today(1, 0);
    // The daily song stays the current challenge while another is selected, so 5000 points must
    // not count towards it.
    Select(ChallengeSong("other.mp3"));
    window->CheckChallenge(5000, true);
    EXPECT_EQ(Stored().Cap, 1);
    GSetting::CurrentChallenge.reset();
    window->CheckChallenge(5000, true);
    EXPECT_EQ(Stored().Cap, 1);
}

TEST_F(ChallengeWindow, TheTargetGrowsWithTheScoreStep) {
    // A target of 2000 has caps at 666, 1332 and 2000, so 1999 stops at cap 2 and one more point
    // completes it.
    Today(0, 0, 2);  // 1000 + 2 * 500
    window->CheckChallenge(1999, true);
    EXPECT_EQ(Stored().Cap, 2);
    window->CheckChallenge(2000, true);
    EXPECT_EQ(Stored().Cap, 3);
}

TEST_F(ChallengeWindow, ClaimingAllCapsPaysAtOnceFliesTwoIconsThenShowsTheBundle) {
    Today(3, 0);
    window->Init();
    StepSeconds(3);
    ASSERT_TRUE(window->isOpen());
    ASSERT_TRUE(Shown(window->btnClaim));
    const std::size_t popupsBefore = PopupCount();
    // Emptied so that the entries counted below are the icons launched after this claim.
    flown.clear();
    const float claimedAt = engine::Time::time();
    window->btnClaim->onClick.Invoke();
    // The balance is read before the clock moves, so the icons and the popup that follow are
    // display and must not pay again.
    EXPECT_EQ(save->Gold, 100 + 80 + 100 + 150) << "every cap is paid at the claim";
    EXPECT_EQ(save->Live, 2 + 10);
    EXPECT_EQ(Stored().Earn, 3);
    EXPECT_FALSE(Shown(window->btnClaim));
    EXPECT_FALSE(Shown(window->btnDoubleRewards));

    Watch(1.6);
    ASSERT_EQ(flown.size(), 2u) << "one gold icon per gold cap";
    EXPECT_NEAR(flown[0] - claimedAt, 0, 0.05);
    // Icons leave 0.75 s apart, so two gold caps take 1.5 s before the bundle's popup appears.
    EXPECT_NEAR(flown[1] - claimedAt, 0.75, 0.05);
    ReceiveCurrency* popup = Popup();
    ASSERT_TRUE(popup && PopupCount() == popupsBefore + 1) << "the bundle's popup at 1.5 s";
    EXPECT_EQ(popup->earnType_1, Currency::GOLD);
    EXPECT_EQ(popup->earn_1, 150);
    EXPECT_EQ(popup->earnType_2, Currency::LIVE);
    EXPECT_EQ(popup->earn_2, 10);
    StepSeconds(2);
    EXPECT_TRUE(window->isOpen()) << "the window waits for the popup";

    // A second claim and a late doubling pay nothing.
    window->BtnClaim_Click();
    // Both handlers are called directly because their buttons are hidden. Earn already equals Cap,
    // so no cap is left for either to pay.
    window->OnDoubleRewardsAdsDone();
    EXPECT_EQ(save->Gold, 430);
    EXPECT_EQ(save->Live, 12);

    popup->btnClaim->onClick.Invoke();
    StepSeconds(1);
    EXPECT_FALSE(window->isOpen()) << "the popup's claim closes the window";
    EXPECT_EQ(save->Gold, 430);
}

TEST_F(ChallengeWindow, ClaimingGoldCapsClosesTheWindowAfterTheIcons) {
    // Cap 1 counts as claimed, which leaves cap 2's 100 gold on top of the starting 100.
    Today(2, 1);
    window->Init();
    StepSeconds(2);
    window->btnClaim->onClick.Invoke();
    EXPECT_EQ(save->Gold, 200) << "only cap 2 was unclaimed";
    EXPECT_EQ(Stored().Earn, 2);
    // The checks at 1.4 s and 1.6 s enclose the closing at 1.5 s.
    StepSeconds(1.4);
    EXPECT_TRUE(window->isOpen());
    StepSeconds(0.2);
    EXPECT_FALSE(window->isOpen()) << "closed 1.5 s after a one-cap claim";
    // Cap 3 is not part of this claim, so there is no bundle and no popup to wait for.
    EXPECT_EQ(PopupCount(), 0u);
}

TEST_F(ChallengeWindow, DoublingByVideoPaysTheUnclaimedCapsTwiceOnce) {
    struct Case {
        const char* what;
        const char* bundle;
        int cap, earn;
        int gold, diamond, live;  // gained
        Currency popup1, popup2;
    };
    // The popup has two places. The third row pays gold, diamonds and lives, so lives are missing
    // from the popup yet still reach the balance. A single currency leaves the second place at
    // NONE.
    const Case cases[] = {
        {"default bundle, all caps", nullptr, 3, 0, 660, 0, 20, Currency::GOLD, Currency::LIVE},
        {"gem bundle, cap 3 only", R"([{"EarnType":"DIAMOND","Earn":5},{"EarnType":"LIVE","Earn":3}])", 3, 2,
         0, 10, 6, Currency::DIAMOND, Currency::LIVE},
        {"gem bundle, caps 2 and 3", R"([{"EarnType":"DIAMOND","Earn":5},{"EarnType":"LIVE","Earn":3}])", 3,
         1, 200, 10, 6, Currency::GOLD, Currency::DIAMOND},
        {"gold caps", nullptr, 2, 0, 360, 0, 0, Currency::GOLD, Currency::NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A bundle set here stays for later rows, so the row that expects the built-in one comes
        // first. The last row can follow because its two gold caps do not use the bundle.
        if (c.bundle) SetConfig(RemoteKey::ChallengeReward3, std::string(c.bundle));
        // Balances start over in each case, so the gains in the table can be checked as absolute
        // amounts.
        Balances(100, 0, 2);
        Today(c.cap, c.earn);
        window->Init();
        StepSeconds(3);
        ASSERT_TRUE(Shown(window->btnDoubleRewards));
        const std::size_t popups = PopupCount();
        window->btnDoubleRewards->onClick.Invoke();  // ads off: the video pays at once
        EXPECT_EQ(save->Gold, 100 + c.gold);
        EXPECT_EQ(save->Diamond, c.diamond);
        EXPECT_EQ(save->Live, 2 + c.live);
        EXPECT_EQ(Stored().Earn, c.cap);
        ASSERT_EQ(PopupCount(), popups + 1) << "one popup";
        EXPECT_EQ(Popup()->earnType_1, c.popup1);
        EXPECT_EQ(Popup()->earnType_2, c.popup2);
        // A repeated video reward and a plain claim both find Earn equal to Cap, so neither adds
        // money or a second popup.
        window->OnDoubleRewardsAdsDone();
        window->BtnClaim_Click();
        EXPECT_EQ(save->Gold, 100 + c.gold) << "paid once";
        EXPECT_EQ(PopupCount(), popups + 1);
        Popup()->btnClaim->onClick.Invoke();
        StepSeconds(1.5);
        EXPECT_FALSE(window->isOpen());
    }
}

TEST_F(ChallengeWindow, ABrokenBundleTextPaysTheBuiltInBundle) {
    // The text breaks off in the middle of an object and cannot be parsed. The claim still has to
    // pay for cap 3: 150 gold on 100 and 10 lives on 2.
    SetConfig(RemoteKey::ChallengeReward3, std::string("[{\"EarnType\":"));
    Today(3, 2);
    window->Init();
    StepSeconds(2);
    window->btnClaim->onClick.Invoke();
    EXPECT_EQ(save->Gold, 250);
    EXPECT_EQ(save->Live, 12);
    EXPECT_TRUE(log.Contains("ChallengeReward3: not a list of rewards, the built-in reward pays"));
}

TEST_F(ChallengeWindow, ALockedSongIsUnlockedByAVideoAndStarted) {
    Home();
    // The fixture unlocks the daily song, so the list is emptied to make it locked again.
    save->UnlockedLevel.clear();
    Today(0, 0);
    window->Init();
    StepSeconds(1);
    ASSERT_TRUE(Shown(window->btnStartNow));
    EXPECT_FALSE(Shown(window->btnClaim));
    EXPECT_TRUE(window->objAds->activeSelf()) << "the start button wears the video mark";
    EXPECT_FALSE(window->objNoAds->activeSelf());
    // Taken before the press, so the check measures the increase whatever the counter held.
    const int byAds = Counter(AchievementType::UNLOCK_SONG_BY_ADS);

    // One press runs the whole chain: the video's reward unlocks the song, the song starts for one
    // of the two lives, and the window closes with its waiting flag lowered.
    window->btnStartNow->onClick.Invoke();  // ads off: the video pays at once
    EXPECT_TRUE(IsUnlocked(kSong));
    EXPECT_EQ(Counter(AchievementType::UNLOCK_SONG_BY_ADS), byAds + 1);
    EXPECT_EQ(save->Live, 1) << "the start costs a life";
    EXPECT_EQ(GSetting::SelectedPath, kSong);
    EXPECT_FALSE(window->isOpen());
    EXPECT_FALSE(window->isWaitAdsUnlock);
}

TEST_F(ChallengeWindow, AnUnlockedSongStartsWithoutAVideo) {
    Home();
    Today(0, 0);
    window->Init();
    StepSeconds(1);
    EXPECT_TRUE(window->objNoAds->activeSelf());
    EXPECT_FALSE(window->objAds->activeSelf());
    // An unchanged counter after the press shows that the start did not go through the video
    // unlock; the life is charged all the same.
    const int byAds = Counter(AchievementType::UNLOCK_SONG_BY_ADS);
    window->btnStartNow->onClick.Invoke();
    EXPECT_EQ(Counter(AchievementType::UNLOCK_SONG_BY_ADS), byAds);
    EXPECT_EQ(save->Live, 1);
    EXPECT_FALSE(window->isOpen());
}

TEST_F(ChallengeWindow, ASongListUnlockVideoIsNotTakenByAClosedWindow) {
    save->UnlockedLevel.clear();
    Today(0, 0);
    // The window has not been opened in this test, so the flag alone must not make it answer the
    // reward.
    window->isWaitAdsUnlock = true;  // a request left behind by a window that has closed
    AdsManager::instance->videoUnlockLevel = kSong;
    // The song list and the window wait for the same kind of reward. The song named in
    // videoUnlockLevel is unlocked, while the missing log entry shows that the window did not
    // handle it.
    AdsManager::instance->Reward(VIDEOREWARD::UNLOCK_SONG);
    EXPECT_TRUE(IsUnlocked(kSong)) << "the song list's unlock still pays";
    EXPECT_FALSE(log.Contains("OnUnlockLevelDone"));
}

}  // namespace
}  // namespace challenge_test
