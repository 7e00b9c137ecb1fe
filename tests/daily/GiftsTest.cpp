// What the five gifts are worth, from the configuration.
#include <gtest/gtest.h>

#include <set>

#include "data/RemoteCfg.h"
#include "engine/core/Random.h"
#include "save/SaveFixture.h"
#include "ui/DailyReward.h"

namespace daily_test {
namespace {

using Gifts = DailyReward::Gifts;

// Checks what each daily gift is worth without opening the window. A case writes its settings with
// SetConfig, reads them back through Gifts::FromConfig and asks Amount for days 1 to 5. Amount
// takes its dice as an argument, so Low and High pin the fifth day to either end of its range,
// while the last test hands in the game's own generator.
class GiftAmounts : public save_test::SaveFixture {};

// The day-5 dice answer their lowest or highest allowed number.
int Low(int lo, int) {
    return lo;
}
int High(int, int hi) {
    // The upper bound is exclusive, as in the game's dice: for the range 15 to 20 the highest draw
    // is 19.
    return hi - 1;
}

TEST_F(GiftAmounts, DaysGrowByTheStepAndTheSuperBoxDrawsFromItsRange) {
    struct Case {
        const char* what;
        bool diamonds;
        // Days 1 to 4 pay start + (day - 1) * step, never less than zero. Start 3 with step -2
        // gives 3 and 1, then -1 and -3 both become 0.
        int start, step, fiveStart, fiveEnd;
        Currency currency;
        int days[4];
        int fiveLow, fiveHigh;
    };
    const Case cases[] = {
        {"the defaults pay gold", false, 5, 1, 15, 20, Currency::GOLD, {5, 6, 7, 8}, 15, 19},
        {"diamonds on", true, 5, 1, 15, 20, Currency::DIAMOND, {5, 6, 7, 8}, 15, 19},
        {"another start and step", true, 10, 5, 40, 41, Currency::DIAMOND, {10, 15, 20, 25}, 40, 40},
        // A downloaded configuration cannot take a balance down, nor draw from an empty range.
        {"a falling step stops at nothing", false, 3, -2, 15, 20, Currency::GOLD, {3, 1, 0, 0}, 15, 19},
        {"an empty super-box range gives its start",
         false,
         5,
         1,
         30,
         30,
         Currency::GOLD,
         {5, 6, 7, 8},
         30,
         30},
        {"a reversed super-box range gives its start",
         false,
         5,
         1,
         30,
         10,
         Currency::GOLD,
         {5, 6, 7, 8},
         30,
         30},
        {"a negative super box gives nothing", false, 5, 1, -9, -9, Currency::GOLD, {5, 6, 7, 8}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetConfig(RemoteKey::ActiveDiamond, c.diamonds ? 1 : 0);
        SetConfig(RemoteKey::DiamondDailyStart, c.start);
        SetConfig(RemoteKey::DiamondDailyStep, c.step);
        SetConfig(RemoteKey::DiamondDailyFiveStart, c.fiveStart);
        SetConfig(RemoteKey::DiamondDailyFiveEnd, c.fiveEnd);
        const Gifts g = Gifts::FromConfig();
        EXPECT_EQ(g.currency, c.currency);
        for (int day = 1; day <= 4; ++day) EXPECT_EQ(g.Amount(day, Low), c.days[day - 1]) << "day " << day;
        EXPECT_EQ(g.Amount(5, Low), c.fiveLow);
        EXPECT_EQ(g.Amount(5, High), c.fiveHigh);
    }
}

TEST_F(GiftAmounts, TheBuiltInConfigurationPaysFiveToEightGoldAndASuperBoxOfFifteenToNineteen) {
    const Gifts g = Gifts::FromConfig();
    EXPECT_EQ(g.currency, Currency::GOLD);
    for (int day = 1; day <= 4; ++day) EXPECT_EQ(g.Amount(day, Low), 4 + day);
    // The game's own dice: every draw lies in [15, 20) and, over many draws, each value comes.
    engine::Random::InitState(7);
    std::set<int> seen;
    // With five equally likely values, 400 draws leave practically no chance of missing one, and
    // the fixed seed makes the run repeatable.
    for (int i = 0; i < 400; ++i) {
        const int five = g.Amount(5, [](int lo, int hi) { return engine::Random::Range(lo, hi); });
        ASSERT_GE(five, 15);
        ASSERT_LT(five, 20);
        seen.insert(five);
    }
    EXPECT_EQ(seen, (std::set<int>{15, 16, 17, 18, 19}));
}

}  // namespace
}  // namespace daily_test
