// The daily reward window: how the days look, what a claim grants and saves, the doubled claim
// by video, the countdown to midnight and the ways it closes.
#include <string>
#include <vector>

#include "DailyFixture.h"
#include "PhoneLayout.h"
#include "data/LocalizationManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "ui/ReceiveCurrency.h"

namespace daily_test {
namespace {

using engine::PlayerPrefs;
using engine::gui::Image;
using run_screens::ImageAt;
using run_screens::ObjectAt;

// Drives the reward window the way a player does: a test sets balances, streak and clock, opens
// the window, invokes the buttons' handlers and steps time so that fades, flying icons and delayed
// closing can run. Results are read from the live save, from the stored preferences a restart
// would load, and from the widgets. A streak is a pair of zero-based day indexes, last received
// and last unlocked, and the gifts after the first up to the second are waiting; -1 means none
// received yet.
std::string SpriteOf(const Image* image) {
    return image && image->sprite ? image->sprite->name : "<none>";
}

class Window : public DailyWorld {
protected:
    // Walks the popup layer in child order and skips other kinds of popup. The pointers do not own
    // anything; the components belong to their scene objects.
    std::vector<ReceiveCurrency*> ReceivePopups() const {
        std::vector<ReceiveCurrency*> out;
        for (engine::Transform* t : ui->popupParent->children())
            if (auto* p = t->gameObject().GetComponent<ReceiveCurrency>()) out.push_back(p);
        return out;
    }
    // Invoking the handler directly works even when the button is hidden, which is how the tests
    // press it a second time after a claim.
    void ClaimTap() { daily->btnClaim->onClick.Invoke(); }
    void DoubleTap() { daily->btnDoubleReward->onClick.Invoke(); }
};

TEST_F(Window, TheDaysShowWhatIsLockedClaimedAndWaiting) {
    struct Case {
        const char* what;
        int received, unlocked;
        bool diamonds;
        bool countdown;
    };
    const Case cases[] = {
        {"the first day", -1, 0, false, false},
        {"two days left unclaimed", 0, 2, false, true},
        {"today's gift claimed", 1, 1, true, true},
        {"the super box waiting", 3, 4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetConfig(RemoteKey::ActiveDiamond, c.diamonds ? 1 : 0);
        Streak(c.received, c.unlocked);
        // Open() lets half a second pass, so the countdown starts at 12:00:00.5 and has come down
        // to twelve hours when it is read below.
        engine::WallClock::Pin(kMidnight + 12 * 3600 - 0.5);
        Open();
        const std::string icon = c.diamonds ? "icon_diamond_x" : "gold_daily_x";
        for (int i = 0; i < DailyReward::kDays; ++i) {
            SCOPED_TRACE("day " + std::to_string(i + 1));
            engine::Transform& day = Day(i);
            // With received 0 and unlocked 2, day 1 is claimed, days 2 and 3 are waiting, and days
            // 4 and 5 are locked.
            const bool locked = i > c.unlocked, claimed = !locked && i <= c.received;
            EXPECT_EQ(TextOf(day, "day"),
                      LocalizationManager::GetString("Day") + " " + std::to_string(i + 1));
            EXPECT_EQ(ObjectAt(day, "check")->activeSelf(), claimed);
            if (i < 4) {
                EXPECT_EQ(TextOf(day, "value"), "+" + std::to_string(5 + i));
                EXPECT_EQ(SpriteOf(ImageAt(day, "icon")), icon + std::to_string(i + 1));
                // An ordinary day fades only while locked; once claimed it stays opaque and the
                // check mark tells it apart. The super box below also fades when claimed.
                EXPECT_FLOAT_EQ(day.gameObject().GetComponent<Image>()->color.a, locked ? 0.3f : 1);
            } else {
                EXPECT_EQ(TextOf(day, "Name"), LocalizationManager::GetString(c.diamonds ? "SUPER_BOX_DIAMOND"
                                                                                         : "SUPER_BOX_GOLD"));
                EXPECT_EQ(SpriteOf(ImageAt(day, "chest")), c.diamonds ? "diamond_chest" : "gold_chest");
                const float alpha = locked || claimed ? 0.3f : 1;
                EXPECT_FLOAT_EQ(ImageAt(day, "image")->color.a, alpha);
                EXPECT_FLOAT_EQ(ImageAt(day, "chest")->color.a, alpha);
            }
        }
        // Equal indexes mean nothing is left to claim, so both claim buttons must be hidden.
        const bool waiting = c.received != c.unlocked;
        EXPECT_EQ(Shown(daily->btnClaim.get()), waiting);
        EXPECT_EQ(Shown(daily->btnDoubleReward.get()), waiting);
        EXPECT_EQ(daily->isShowClock, c.countdown);
        // Half a second before noon: twelve hours to midnight, whole seconds.
        EXPECT_EQ(daily->lbCountDown->text, c.countdown ? "12 : 00 : 00" : "");
        // The next case lays the window out afresh, so this one has to be fully faded out first.
        daily->BtnCloseSub_Click();
        StepSeconds(0.5);
        ASSERT_FALSE(daily->isShown());
    }
}

TEST_F(Window, AClaimGrantsEveryWaitingGiftOnceWithOneIconPerDayAndIsSaved) {
    struct Case {
        const char* what;
        int received, unlocked;
        int gold;
        std::size_t icons;
    };
    // The gold is the sum of the waiting days and each day flies as many icons as its number: days
    // 2 and 3 pay 6 + 7 = 13 with 2 + 3 = 5 icons.
    const Case cases[] = {
        {"the first day", -1, 0, 5, 1},
        {"days 2 and 3 together", 0, 2, 6 + 7, 2 + 3},
        {"day 4", 2, 3, 8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Balances(100, 50, 5);
        Streak(c.received, c.unlocked);
        Open();
        // Icons recorded in the previous case would otherwise be added to this case's count.
        flown.clear();
        ClaimTap();
        EXPECT_EQ(save->Gold, 100 + c.gold);
        EXPECT_EQ(save->Diamond, 50);
        // What a restart reads.
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerGold"), 100 + c.gold);
        // One claim moves received all the way up to unlocked, however many gifts were waiting.
        EXPECT_EQ(PlayerPrefs::GetInt("DailyGiftReceived"), c.unlocked);
        EXPECT_EQ(PlayerPrefs::GetInt("DailyGiftUnlocked"), c.unlocked);
        EXPECT_FALSE(Shown(daily->btnClaim.get()));
        EXPECT_FALSE(Shown(daily->btnDoubleReward.get()));
        Watch(0.9);
        EXPECT_EQ(flown.size(), c.icons);
        EXPECT_TRUE(daily->isShown()) << "the icons fly off the open window";
        ClaimTap();  // a second press grants nothing
        EXPECT_EQ(save->Gold, 100 + c.gold);
        // Together with the 0.9 seconds above this makes 1.5, enough for the one-second delay and
        // the fade.
        Watch(0.6);
        EXPECT_FALSE(daily->isShown()) << "the window closes a second after the claim";
        EXPECT_EQ(flown.size(), c.icons);
        EXPECT_TRUE(ReceivePopups().empty());
    }
}

TEST_F(Window, TheDoubledClaimPaysTwiceIntoOneReceivePopupPerGiftAndOnlyOnce) {
    Balances(100, 50, 5);
    Streak(0, 2);
    Open();
    DoubleTap();  // ads are off: the video pays at once
    EXPECT_EQ(save->Gold, 100 + 2 * (6 + 7));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerGold"), 126);
    EXPECT_EQ(PlayerPrefs::GetInt("DailyGiftReceived"), 2);
    auto popups = ReceivePopups();
    ASSERT_EQ(popups.size(), 2u);
    // Day 2 is worth 6, doubled to 12, yet its item count stays at 2: the doubling applies to the
    // amount and not to the count.
    EXPECT_EQ(popups[0]->earn_1, 12);
    EXPECT_EQ(popups[0]->itemCount1, 2);
    EXPECT_EQ(popups[1]->earn_1, 14);
    EXPECT_EQ(popups[1]->itemCount1, 3);
    EXPECT_FALSE(daily->isDoubleReward);

    // A second payout of the same video, and the button pressed again: nothing more.
    AdsManager::instance->Reward(VIDEOREWARD::X2_DIAMOND);
    DoubleTap();
    EXPECT_EQ(save->Gold, 126);
    EXPECT_EQ(ReceivePopups().size(), 2u);

    // The window waits for the popup: its claim closes both.
    StepSeconds(1.5);
    EXPECT_TRUE(daily->isShown());
    // Two popups are open, and claiming the second one is enough to let the window go.
    popups[1]->btnClaim->onClick.Invoke();
    StepSeconds(1.2);
    EXPECT_FALSE(daily->isShown());
}

TEST_F(Window, TheDoubledSuperBoxInDiamondsIsEvenAndRestartsTheStreak) {
    SetConfig(RemoteKey::ActiveDiamond, 1);
    Balances(100, 50, 5);
    Streak(3, 4);
    Open();
    DoubleTap();
    // The super box draws 15 to 19, so a doubled one pays 30 to 38. The even result shows that one
    // draw is doubled; adding two separate draws could give an odd sum such as 15 + 16.
    const int won = save->Diamond - 50;
    EXPECT_EQ(won % 2, 0);
    EXPECT_GE(won, 30);
    EXPECT_LE(won, 38);
    EXPECT_EQ(save->Gold, 100);
    auto popups = ReceivePopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->earn_1, won);
    EXPECT_EQ(popups[0]->itemCount1, 5);
    // All five claimed: the next streak starts, its first gift counted from the next midnight.
    EXPECT_EQ(PlayerPrefs::GetInt("DailyGiftReceived"), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("DailyGiftUnlocked"), 0);
    // The check date is moved to tomorrow's midnight, so a start-up tomorrow counts as the same
    // day and leaves the unlocked index at 0 instead of advancing it to 1.
    EXPECT_DOUBLE_EQ(std::stod(PlayerPrefs::GetString("CheckDailyGiftTime")), kMidnight + kDay);
    // isOpen() turns false as soon as closing begins, whereas isShown() stays true until the fade
    // is over.
    EXPECT_FALSE(daily->isOpen()) << "the window closes at once";
}

// A video that pays after a plain claim (or after the streak started again) is not a doubling.
TEST_F(Window, ALateVideoAfterAPlainClaimGrantsNothing) {
    Balances(100, 50, 5);
    // The super box is chosen on purpose: claiming it resets the streak to -1 and 0, which again
    // looks like a waiting gift, so a late video has something it could wrongly pay out.
    Streak(3, 4);
    Open();
    ClaimTap();
    // The super box amount is random, so the balance is kept here to compare with after the late
    // video.
    const int gold = save->Gold;
    EXPECT_GE(gold - 100, 15);
    EXPECT_LT(gold - 100, 20);
    ASSERT_EQ(save->DailyGiftReceived, -1) << "the streak started again";
    ASSERT_EQ(save->DailyGiftUnlocked, 0);
    // The payout is tried by both routes, straight into the window and through the video service.
    daily->OnRewardAdsDone();
    AdsManager::instance->Reward(VIDEOREWARD::X2_DIAMOND);
    EXPECT_EQ(save->Gold, gold);
    EXPECT_EQ(save->DailyGiftReceived, -1) << "the new streak's first gift is still waiting";
    EXPECT_TRUE(ReceivePopups().empty());
}

TEST_F(Window, TheCountdownShowsTheTimeLeftToMidnightAndLaysTheWindowOutAgainThere) {
    Streak(1, 1);
    // 14:54:53 leaves 9 hours, 5 minutes and 7 seconds until midnight.
    engine::WallClock::Pin(kMidnight + 14 * 3600 + 54 * 60 + 53);
    Open();  // half a second goes by
    // A second that has begun still shows in full: 6.5 seconds left reads 07, then 5.9 reads 06
    // and 4.9 reads 05.
    EXPECT_EQ(daily->lbCountDown->text, "09 : 05 : 07");
    StepSeconds(0.6);
    EXPECT_EQ(daily->lbCountDown->text, "09 : 05 : 06");
    StepSeconds(1);
    EXPECT_EQ(daily->lbCountDown->text, "09 : 05 : 05");

    daily->BtnCloseSub_Click();
    StepSeconds(0.5);
    // Opening uses up half of the 2.5 seconds, leaving 2; the three-second step below then ends
    // about one second past midnight.
    engine::WallClock::Pin(kMidnight + kDay - 2.5);
    Open();
    EXPECT_EQ(daily->lbCountDown->text, "00 : 00 : 02");
    StepSeconds(3);
    // Past midnight the countdown runs to the next one; no gift unlocks before a start-up.
    EXPECT_EQ(daily->lbCountDown->text.substr(0, 10), "23 : 59 : ");
    // The target moves on by a whole day, from the midnight just passed to the one after it.
    EXPECT_NEAR(daily->targetClock, kMidnight + 2 * kDay, 1e-6);
    EXPECT_EQ(save->DailyGiftUnlocked, 1);
    EXPECT_FALSE(Shown(daily->btnClaim.get()));

    for (auto [seconds, text] : {std::pair{0, "00 : 00 : 00"}, std::pair{59, "00 : 00 : 59"},
                                 std::pair{3600, "01 : 00 : 00"}, std::pair{86399, "23 : 59 : 59"}})
        EXPECT_EQ(DailyReward::CountDownText(seconds), text);
}

TEST_F(Window, TheCloseButtonAndTheBackKeyCloseItAndAClosedWindowIsNotShown) {
    Streak(-1, 0);
    Open();
    EXPECT_TRUE(daily->isOpen());
    // The result tells the caller whether the key was used up: true when there was a window to
    // close, false when there was none.
    EXPECT_TRUE(DailyReward::CloseByBackKey()) << "the back key closes the open window";
    EXPECT_FALSE(daily->isOpen());
    StepSeconds(0.5);
    EXPECT_FALSE(daily->isShown());
    EXPECT_FALSE(DailyReward::CloseByBackKey()) << "nothing to close";
    EXPECT_EQ(save->DailyGiftReceived, -1) << "closing claims nothing";

    // The home opens it; the close button puts it away.
    DailyReward::Open();
    // The static DailyReward::Open() is the entry under test here; the fixture's own Open() calls
    // Init() directly.
    StepSeconds(0.5);
    EXPECT_TRUE(daily->isShown());
    run_screens::ButtonAt(*daily->window, "0.BtnClose")->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_FALSE(daily->isShown());
}

TEST_F(Window, FitsEveryPhoneWithButtonsLargeEnoughToTap) {
    // Gifts have to be waiting, since with everything claimed both claim buttons are hidden and
    // their size and place would go unchecked.
    Streak(0, 2);
    Open();
    EXPECT_EQ(layout_test::CheckPhoneLayout(daily->gameObject(), "daily reward"), 3);
}

}  // namespace
}  // namespace daily_test
