// The caps of a target and what claiming them pays, without the window.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/Challenge.h"

namespace {

using Paid = std::vector<CurrencyAmount>;

// Pins the arithmetic of caps and payment as plain tables, with no world or clock. A target gives
// three caps and a score gives the number reached; that number and the number already claimed
// select what the sum pays. The bundle is the part paid for cap 3, and its parser is checked
// separately.
TEST(ChallengeCaps, ThirdsOfTheTargetByIntegerDivision) {
    struct Case {
        int target, score;
        int cap1, cap2, reached;
    };
    // The second cap is twice the truncated third, not two thirds truncated: 1001 / 3 is 333, so
    // cap 2 is 666 and not 667. A target of 2 has both lower caps at 0, so a score of 0 already
    // reaches two of them.
    const Case cases[] = {
        {1000, 0, 333, 666, 0},    {1000, 332, 333, 666, 0},  {1000, 333, 333, 666, 1},
        {1000, 665, 333, 666, 1},  {1000, 666, 333, 666, 2},  {1000, 999, 333, 666, 2},
        {1000, 1000, 333, 666, 3}, {1000, 4000, 333, 666, 3}, {1001, 667, 333, 666, 2},
        {2, 0, 0, 0, 2},           {2, 1, 0, 0, 2},           {2, 2, 0, 0, 3},
    };
    for (const auto& c : cases) {
        const auto caps = ChallengeCaps::For(c.target);
        EXPECT_EQ(caps.cap1, c.cap1) << c.target;
        EXPECT_EQ(caps.cap2, c.cap2) << c.target;
        EXPECT_EQ(caps.cap3, c.target);
        EXPECT_EQ(caps.Reached(c.score), c.reached) << c.target << " scored " << c.score;
    }
}

TEST(ChallengeRewards, DoublingSumsEveryUnclaimedCapPerCurrency) {
    const std::vector<CurrencyAmount> defaults{{Currency::GOLD, 150}, {Currency::LIVE, 10}};
    const std::vector<CurrencyAmount> gems{{Currency::DIAMOND, 5}, {Currency::LIVE, 3}};
    struct Case {
        const char* what;
        std::vector<CurrencyAmount> bundle;
        int earn, cap, multi;
        Paid paid;
    };
    // Caps above earn and up to cap are paid, each times multi. The first row is (80 + 100 + 150)
    // * 2 = 660 gold and 10 * 2 = 20 lives. The lists are compared in order, so gold from the
    // lower caps must come before a bundle's other currencies.
    const Case cases[] = {
        {"all three, default bundle", defaults, 0, 3, 2, {{Currency::GOLD, 660}, {Currency::LIVE, 20}}},
        {"only cap 3 of a gem bundle", gems, 2, 3, 2, {{Currency::DIAMOND, 10}, {Currency::LIVE, 6}}},
        // Neither bundle currency is gold: the bundle still pays beside cap 2's gold.
        {"caps 2 and 3 of a gem bundle",
         gems,
         1,
         3,
         2,
         {{Currency::GOLD, 200}, {Currency::DIAMOND, 10}, {Currency::LIVE, 6}}},
        {"gold caps only", defaults, 0, 2, 2, {{Currency::GOLD, 360}}},
        {"a single cap, not doubled", defaults, 0, 1, 1, {{Currency::GOLD, 80}}},
        {"one-entry bundle of gold", {{Currency::GOLD, 150}}, 2, 3, 2, {{Currency::GOLD, 300}}},
        {"unpaid currencies left out",
         {{Currency::BALL, 4}, {Currency::LIVE, 3}},
         2,
         3,
         2,
         {{Currency::LIVE, 6}}},
        {"nothing unclaimed", defaults, 3, 3, 2, {}},
        {"claimed above reached pays nothing", defaults, 2, 1, 2, {}},
    };
    for (const auto& c : cases) {
        ChallengeRewards r;
        // Just the bundle is replaced; caps 1 and 2 keep the built-in 80 and 100 gold that the
        // expected sums rely on.
        r.bundle = c.bundle;
        EXPECT_EQ(r.Sum(c.earn, c.cap, c.multi), c.paid) << c.what;
    }
}

TEST(ChallengeRewards, BundleTextReadsTwoEntriesOrNothing) {
    struct Case {
        const char* json;
        std::optional<Paid> bundle;
    };
    // Fractions are cut (7.9 gives 7), negative amounts become 0 and a third entry is dropped. An
    // unknown currency, a missing or non-numeric amount, or a wrong shape gives no bundle at all
    // rather than an empty one.
    const Case cases[] = {
        {R"([{"EarnType":"GOLD","Earn":150},{"EarnType":"LIVE","Earn":10}])",
         Paid{{Currency::GOLD, 150}, {Currency::LIVE, 10}}},
        {R"([{"EarnType":"DIAMOND","Earn":7.9}])", Paid{{Currency::DIAMOND, 7}}},
        {R"([{"EarnType":"GOLD","Earn":1},{"EarnType":"LIVE","Earn":2},{"EarnType":"DIAMOND","Earn":3}])",
         Paid{{Currency::GOLD, 1}, {Currency::LIVE, 2}}},
        {R"([{"EarnType":"GOLD","Earn":-40}])", Paid{{Currency::GOLD, 0}}},
        {R"([{"EarnType":"COINS","Earn":5}])", std::nullopt},
        {R"([{"EarnType":"GOLD"}])", std::nullopt},
        {R"([{"EarnType":"GOLD","Earn":"5"}])", std::nullopt},
        {R"({"EarnType":"GOLD","Earn":5})", std::nullopt},
        {R"([5])", std::nullopt},
    };
    // The parser takes JSON that is already parsed, and parse throws on malformed text, so each
    // row has to be valid JSON.
    for (const auto& c : cases)
        EXPECT_EQ(ChallengeRewards::ParseBundle(nlohmann::json::parse(c.json)), c.bundle) << c.json;
}

}  // namespace
