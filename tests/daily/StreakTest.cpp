// The streak at start-up: each new calendar day unlocks one more gift; a gap of two days, or
// a day after all five were claimed, starts it again; a clock set back changes nothing.
#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "engine/prefs/PlayerPrefs.h"
#include "save/SaveFixture.h"

namespace daily_test {
namespace {

using engine::PlayerPrefs;
using save_test::kDay;
using save_test::kMidnight;

class Streak : public save_test::SaveFixture {};

TEST_F(Streak, EachStartUpAdvancesOrRestartsTheStreakByCalendarDay) {
    struct Case {
        const char* what;
        double lastCheck;  // midnight of the last check
        double now;
        int received, unlocked;
        int wantReceived, wantUnlocked;
        double wantCheck;
    };
    const double noon = kMidnight + 12 * 3600;
    const Case cases[] = {
        {"same day", kMidnight, noon, 1, 1, 1, 1, kMidnight},
        {"same day, just before midnight", kMidnight, kMidnight + kDay - 1, 0, 1, 0, 1, kMidnight},
        {"next day", kMidnight - kDay, noon, 2, 2, 2, 3, kMidnight},
        {"next day, a minute after midnight", kMidnight - kDay, kMidnight + 60, 2, 2, 2, 3, kMidnight},
        {"next day with gifts left unclaimed", kMidnight - kDay, noon, 0, 2, 0, 3, kMidnight},
        {"two days missed", kMidnight - 2 * kDay, noon, 1, 1, -1, 0, kMidnight},
        {"a week missed", kMidnight - 7 * kDay, noon, 3, 3, -1, 0, kMidnight},
        {"all five claimed, then the next day", kMidnight - kDay, noon, 4, 4, -1, 0, kMidnight},
        {"all five claimed, same day", kMidnight, noon, 4, 4, 4, 4, kMidnight},
        {"a clock set back a day", kMidnight + kDay, noon, 1, 1, 1, 1, kMidnight + kDay},
        // A later check in another month: not a new day either.
        {"a clock set back across a month", kMidnight + 25 * kDay, noon, 2, 2, 2, 2, kMidnight + 25 * kDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        SetNow(c.now);
        PlayerData data;  // never added to an object: the streak needs only its fields and the store
        data.DailyGiftReceived = c.received;
        data.DailyGiftUnlocked = c.unlocked;
        data.CheckDailyGiftTime = c.lastCheck;
        data.CheckDailyGift();
        EXPECT_EQ(data.DailyGiftReceived, c.wantReceived);
        EXPECT_EQ(data.DailyGiftUnlocked, c.wantUnlocked);
        EXPECT_DOUBLE_EQ(data.CheckDailyGiftTime, c.wantCheck);
        // What changed is stored; what did not change was not written.
        const bool changed = c.wantReceived != c.received || c.wantUnlocked != c.unlocked;
        EXPECT_EQ(PlayerPrefs::GetInt("DailyGiftReceived", 99),
                  c.wantReceived != c.received ? c.wantReceived : 99);
        EXPECT_EQ(PlayerPrefs::GetInt("DailyGiftUnlocked", 99),
                  c.wantUnlocked != c.unlocked ? c.wantUnlocked : 99);
        EXPECT_EQ(PlayerPrefs::HasKey("CheckDailyGiftTime"), changed);
        if (changed) {
            EXPECT_DOUBLE_EQ(std::stod(PlayerPrefs::GetString("CheckDailyGiftTime")), kMidnight);
        }
    }
}

// A start-up on each of six days in a row, claiming every day: the streak runs 0 to 4, the
// sixth day starts it again.
TEST_F(Streak, SixDaysInARowRunTheStreakAndStartItAgain) {
    PlayerData data;
    data.DailyGiftReceived = -1;
    data.DailyGiftUnlocked = 0;
    data.CheckDailyGiftTime = kMidnight;
    for (int day = 0; day < 6; ++day) {
        SetNow(kMidnight + day * kDay + 9 * 3600);
        data.CheckDailyGift();
        EXPECT_EQ(data.DailyGiftUnlocked, day < 5 ? day : 0) << "day " << day + 1;
        EXPECT_EQ(data.DailyGiftReceived, day < 5 ? day - 1 : -1) << "day " << day + 1;
        data.DailyGiftReceived = data.DailyGiftUnlocked;  // claimed
    }
}

}  // namespace
}  // namespace daily_test
