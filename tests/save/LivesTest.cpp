/*
 * Checks how PlayerData spends and refills lives, and the rules by day around them: unlimited
 * periods, VIP, free items, the daily gift and the login day. Each test pins the clock with
 * SetNow, sets the state and compares the members with what PlayerPrefs holds. SetIntValue is the
 * way lives are spent, AddLiveByTime gives them back by the time since LastTimeAddLive, and the
 * tick in the frame reports the countdown. The clock must be set before the call under test, as
 * the results are counted from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "SaveFixture.h"

namespace {

using engine::PlayerPrefs;
using save_test::kDay;
using save_test::kMidnight;

constexpr double kNoon = kMidnight + 12 * 3600;

class LivesTest : public save_test::SaveFixture {
protected:
    // Lives are set in memory and in the store, so that a refused spend can be checked in both
    // places; without the stored value the store would have no 5 to compare with.
    PlayerData& WithLives(int lives, double lastRefill) {
        PlayerData& pd = MakePlayerData();
        pd.Live = lives;
        PlayerPrefs::SetInt("PlayerLive", lives);
        pd.LastTimeAddLive = lastRefill;
        return pd;
    }
};

// ---------------------------------------------------------------- spending through SetIntValue

enum class State { Normal, VIP, Unlimited, UnlimitedEndsNow };

// Each case starts from 5 lives, so newValue 3 is a spend of two and 7 is a gain of two.
struct SpendCase {
    State state;
    int newValue;  // from 5 lives
    bool stored;
    int spendCounted;
};

class SpendTest : public LivesTest, public ::testing::WithParamInterface<SpendCase> {};

// A spend is dropped for VIP and during the unlimited period, while a gain is stored in every
// state. The end of the period still belongs to it: with the end equal to now, the spend is not
// stored. The counter starts at 10 so that a wrong reset would show.
TEST_P(SpendTest, LivesSpendFollowsVipAndTheUnlimitedPeriod) {
    const auto& c = GetParam();
    SetNow(kNoon);
    PlayerData& pd = WithLives(5, kNoon);
    pd.IsVIP = c.state == State::VIP;
    if (c.state == State::Unlimited) pd.Infinite24hLive = kNoon + 100;
    if (c.state == State::UnlimitedEndsNow) pd.Infinite24hLive = kNoon;
    AchievementData::SetInt(AchievementType::SPEND_LIVE, 10);

    pd.SetIntValue("PlayerLive", c.newValue);
    EXPECT_EQ(pd.Live, c.stored ? c.newValue : 5);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLive"), c.stored ? c.newValue : 5);
    EXPECT_EQ(AchievementData::GetInt(AchievementType::SPEND_LIVE), 10 + c.spendCounted);
    EXPECT_EQ(headerRefreshes, 1);  // also when the spend is not stored
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpendTest,
    ::testing::Values(SpendCase{State::Normal, 7, true, 0}, SpendCase{State::Normal, 4, true, 1},
                      SpendCase{State::Normal, 3, true, 2}, SpendCase{State::Normal, 5, true, 0},
                      SpendCase{State::VIP, 4, false, 0}, SpendCase{State::VIP, 9, true, 0},
                      SpendCase{State::Unlimited, 4, false, 0}, SpendCase{State::Unlimited, 6, true, 0},
                      SpendCase{State::UnlimitedEndsNow, 4, false, 0}));

// A key outside the five is logged and has no other effect, not even a refresh of the header.
TEST_F(LivesTest, OnlyTheFiveBalanceKeysAreStored) {
    PlayerData& pd = MakePlayerData();
    engine::LogCapture log;
    pd.SetIntValue("CurrBall", 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrBall"));
    EXPECT_EQ(headerRefreshes, 0);
    EXPECT_TRUE(log.Contains("SetIntValue CurrBall 4"));

    pd.SetIntValue("PlayerGold", -20);  // not range-checked
    pd.SetIntValue("DailyGiftUnlocked", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerGold"), -20);
    EXPECT_EQ(pd.DailyGiftUnlocked, 3);
    // Two values were stored since the check above, but only one of them refreshes the header.
    EXPECT_EQ(headerRefreshes, 1);
}

// An unreadable text leaves both the member and the store at the last good time. Infinite24hLive
// is not set this way at all, even with a text that is a number.
TEST_F(LivesTest, TimeKeysTakeOnlyTimeTexts) {
    PlayerData& pd = MakePlayerData();
    pd.SetStringValue("CheckDailyGiftTime", "1804636800");
    EXPECT_DOUBLE_EQ(pd.CheckDailyGiftTime, kMidnight);
    pd.SetStringValue("CheckDailyGiftTime", "tomorrow");
    EXPECT_DOUBLE_EQ(pd.CheckDailyGiftTime, kMidnight);
    EXPECT_EQ(PlayerPrefs::GetString("CheckDailyGiftTime"), "1804636800");
    pd.SetStringValue("Infinite24hLive", "5");
    EXPECT_FALSE(PlayerPrefs::HasKey("Infinite24hLive"));
}

// ---------------------------------------------------------------- refill

struct RefillCase {
    int lives;
    double secondsAway;  // negative: the clock went back
    int livesAfter;
    // False means that the time already waited toward the next life is kept.
    bool stampMovesToNow;
    const char* countdown;
};

class RefillTest : public LivesTest, public ::testing::WithParamInterface<RefillCase> {};

// A life comes back every 120 s up to 9. After 450 s, three whole intervals have passed, so 4
// lives become 7 and the stamp moves to now. After 100 s none has passed, so the stamp stays and
// 20 s are left. At or above the cap the countdown reads 00:00, and a stamp ahead of the clock is
// set to now.
TEST_P(RefillTest, RefillsWholeIntervalsUpToTheCap) {
    const auto& c = GetParam();
    SetNow(kNoon);
    PlayerData& pd = WithLives(c.lives, kNoon - c.secondsAway);
    pd.AddLiveByTime();
    EXPECT_EQ(pd.Live, c.livesAfter);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLive"), c.livesAfter);
    EXPECT_DOUBLE_EQ(pd.LastTimeAddLive, c.stampMovesToNow ? kNoon : kNoon - c.secondsAway);
    EXPECT_EQ(pd.GetAddLiveByTimeString(), c.countdown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefillTest,
    ::testing::Values(RefillCase{4, 450, 7, true, "02:00"},  // the 90 s toward the next are lost
                      RefillCase{8, 600, 9, true, "00:00"},
                      RefillCase{12, 600, 12, true, "00:00"},  // above the cap: kept
                      RefillCase{9, 30, 9, true, "00:00"}, RefillCase{5, 100, 5, false, "00:20"},
                      RefillCase{0, 7 * 86400, 9, true, "00:00"},
                      RefillCase{5, -3600, 5, true, "02:00"},  // clock moved back an hour
                      RefillCase{5, -1, 5, true, "02:00"}));

// The text is the interval less the time waited, so 120 - 25 = 95 s gives 01:35. Minutes are not
// turned into hours: an interval of 150 minutes reads 150:00.
TEST_F(LivesTest, CountdownTexts) {
    SetNow(kNoon);
    PlayerData& pd = WithLives(3, kNoon - 25);
    EXPECT_EQ(pd.GetAddLiveByTimeString(), "01:35");
    pd.LastTimeAddLive = kNoon - 110;
    EXPECT_EQ(pd.GetAddLiveByTimeString(), "00:10");
    SetConfig(RemoteKey::LiveRecoveryMinutes, 150);
    pd.LastTimeAddLive = kNoon;
    EXPECT_EQ(pd.GetAddLiveByTimeString(), "150:00");
}

// Hours are not cut at a day, so 360000 s reads as 100 hours, and they take a third digit when
// needed.
TEST_F(LivesTest, TimeToStringTable) {
    struct Case {
        int delta;
        const char* text;
    } cases[] = {
        {86399, "23:59:59"}, {3725, "01:02:05"}, {360000, "100:00:00"}, {0, "00:00:00"}, {35999, "09:59:59"}};
    for (const auto& c : cases) EXPECT_EQ(PlayerData::TimeToString(c.delta), c.text) << c.delta;
}

// ---------------------------------------------------------------- the once-a-second tick

TEST_F(LivesTest, TickRunsOncePerSecondAndDropsTheExcess) {
    // Two frames of 0.6 s make 1.2 s and one tick. The interval then has 118.8 s left, which reads
    // as 01:58 because the fraction is cut.
    SetNow(kNoon);
    PlayerData& pd = WithLives(3, kNoon);
    pd.isStartCountDown = true;
    world.Frame(0.6);
    EXPECT_TRUE(countdowns.empty());
    world.Frame(0.6);
    ASSERT_EQ(countdowns.size(), 1u);
    EXPECT_FLOAT_EQ(pd.liveTimer, 0);  // the 0.2 s beyond the second are dropped
    EXPECT_FALSE(countdowns[0].second);
    EXPECT_EQ(countdowns[0].first, pd.liveCountDownStr);
    EXPECT_EQ(countdowns[0].first, "01:58");
}

// The flag sent with the text is true while lives are unlimited. After one second 3724.5 s are
// left, shown as 01:02:04. VIP comes before the running period and sends an empty text.
TEST_F(LivesTest, TickShowsTheUnlimitedStates) {
    SetNow(kNoon);
    PlayerData& pd = WithLives(3, kNoon);
    pd.isStartCountDown = true;
    pd.Infinite24hLive = kNoon + 3725.5;
    world.Frame(1.0);
    ASSERT_EQ(countdowns.size(), 1u);
    EXPECT_EQ(countdowns[0], std::make_pair(std::string("01:02:04"), true));
    pd.IsVIP = true;
    world.Frame(1.0);
    EXPECT_EQ(countdowns[1], std::make_pair(std::string(), true));
}

// A pack runs for 24 hours from the moment it is set and does not add to the time left: the second
// one, two hours later, moves the end by two hours and not by a day.
TEST_F(LivesTest, UnlimitedPacksReplaceTheEnd) {
    SetNow(kMidnight + 18 * 3600);
    PlayerData& pd = MakePlayerData();
    engine::LogCapture log;
    pd.SetInfinite24hLive();
    EXPECT_DOUBLE_EQ(pd.Infinite24hLive, kMidnight + kDay + 18 * 3600);
    EXPECT_TRUE(log.Contains("Set Infinite 24h Live: 2027-03-11 18:00:00"));
    SetNow(kMidnight + 20 * 3600);
    pd.SetInfinite24hLive();
    EXPECT_DOUBLE_EQ(pd.Infinite24hLive, kMidnight + kDay + 20 * 3600);
    EXPECT_DOUBLE_EQ(PlayerData::GetInfinite24hLive(), kMidnight + kDay + 20 * 3600);
    EXPECT_TRUE(pd.isInfiniteLive());
    SetNow(kMidnight + kDay + 20 * 3600 + 1);
    EXPECT_FALSE(pd.isInfiniteLive());
}

// Switching VIP on also stores ADSOn as 0, and switching it off does not restore the old value.
// The unlimited lives, in contrast, end with VIP.
TEST_F(LivesTest, VipTurnsAdvertisementsOffForGood) {
    PlayerData& pd = MakePlayerData();
    pd.SetADSOn(true);
    pd.SetVIP(true);
    EXPECT_TRUE(pd.IsVIP);
    EXPECT_TRUE(PlayerData::GetVIP());
    EXPECT_FALSE(pd.IsAdsOn);
    EXPECT_EQ(PlayerPrefs::GetInt("ADSOn"), 0);
    pd.SetVIP(false);
    EXPECT_FALSE(PlayerData::GetVIP());
    EXPECT_FALSE(pd.IsAdsOn);
    EXPECT_TRUE(pd.isInfiniteLive() == false);
}

// The time is counted from the start of the day and not from now, so at 23:59 the free gold is
// back one minute later. With 3 days configured, the diamonds return at the third midnight.
TEST_F(LivesTest, FreeItemsReturnAtTheNextMidnight) {
    SetNow(kMidnight + 23 * 3600 + 59 * 60);
    PlayerData& pd = MakePlayerData();
    pd.SetTimeResetFreeGold();
    EXPECT_DOUBLE_EQ(pd.TimeResetFreeGold, kMidnight + kDay);
    EXPECT_DOUBLE_EQ(PlayerData::GetTimeResetFreeGold(), kMidnight + kDay);
    SetConfig(RemoteKey::DayResetFreeDiamond, 3);
    pd.SetTimeResetFreeDiamon();
    EXPECT_DOUBLE_EQ(PlayerData::GetTimeResetFreeDiamon(), kMidnight + 3 * kDay);
}

// ---------------------------------------------------------------- daily gift and login day

struct StreakCase {
    // Counted in days back from today's midnight, so -40 puts the stamp forty days ahead.
    double checkedDaysAgo;  // negative: a stamp ahead of today (the clock went back)
    int received, unlocked;
    int receivedAfter, unlockedAfter;
    bool stampMovesToToday;
};

class StreakTest : public LivesTest, public ::testing::WithParamInterface<StreakCase> {};

// One day later the next gift is unlocked, 2 to 3, even if the last was not received, as in 3 and
// 4 to 5. A missed day, or a received value of 4, starts again at -1 and 0. On the same day, or
// with a stamp ahead, nothing changes and the key is not written.
TEST_P(StreakTest, DailyGiftStreak) {
    const auto& c = GetParam();
    SetNow(kNoon);
    PlayerData& pd = MakePlayerData();
    pd.CheckDailyGiftTime = kMidnight - c.checkedDaysAgo * kDay;
    pd.DailyGiftReceived = c.received;
    pd.DailyGiftUnlocked = c.unlocked;
    pd.CheckDailyGift();
    EXPECT_EQ(pd.DailyGiftReceived, c.receivedAfter);
    EXPECT_EQ(pd.DailyGiftUnlocked, c.unlockedAfter);
    EXPECT_DOUBLE_EQ(pd.CheckDailyGiftTime,
                     c.stampMovesToToday ? kMidnight : kMidnight - c.checkedDaysAgo * kDay);
    EXPECT_EQ(PlayerPrefs::HasKey("CheckDailyGiftTime"), c.stampMovesToToday);
}

INSTANTIATE_TEST_SUITE_P(Cases, StreakTest,
                         ::testing::Values(StreakCase{1, 2, 2, 2, 3, true}, StreakCase{2, 2, 2, -1, 0, true},
                                           StreakCase{0, 2, 2, 2, 2, false}, StreakCase{1, 4, 4, -1, 0, true},
                                           StreakCase{1, 3, 4, 3, 5, true},
                                           StreakCase{-40, 2, 2, 2, 2,
                                                      false}));  // a later month is not a later day

// The login day is cut to midnight and stored as whole seconds, while the first login time keeps
// its quarter second. A stored text that is no time gives 0, the same as a key never written.
TEST_F(LivesTest, LoginDayStamps) {
    SetNow(kNoon + 0.25);
    PlayerData& pd = MakePlayerData();
    EXPECT_DOUBLE_EQ(PlayerData::GetLastLoginDay(), 0);
    PlayerData::SetLastLoginDay();
    EXPECT_EQ(PlayerPrefs::GetString("LastLoginDay"), "1804636800");
    EXPECT_DOUBLE_EQ(PlayerData::GetLastLoginDay(), kMidnight);
    engine::LogCapture log;
    pd.SetFirstLoginTimeInDay();
    EXPECT_DOUBLE_EQ(PlayerData::GetFirstLoginTimeInDay(), kNoon + 0.25);
    EXPECT_TRUE(log.Contains("Now 2027-03-10 12:00:00"));
    PlayerPrefs::SetString("LastLoginDay", "garbage");
    EXPECT_DOUBLE_EQ(PlayerData::GetLastLoginDay(), 0);  // read as never: a new day
}

}  // namespace
