// The shipped shop and achievement lists: every skin once, the rows each screen takes, and
// achievements that can all be earned with the songs and skins shipped beside them.

#include <algorithm>
#include <map>
#include <set>

#include "ShippedData.h"

using namespace shipped;

namespace {

// Skin ids of a kind, in list order.
std::vector<int> SkinIds(const std::vector<ShopItem>& shop, ShopType type) {
    // The skin's id is read from Earn, not from the row's own Id. Repeats and gaps are kept, so
    // comparing the whole result with an expected vector also catches a wrong order or a
    // duplicate.
    std::vector<int> ids;
    for (const auto& item : shop)
        if (item.ShopType == type) ids.push_back(static_cast<int>(item.Earn));
    return ids;
}

// Looks a skin up by EarnType and Earn together, since ball 3 and road 3 share a number. The
// pointer goes into the caller's vector, so it holds while that vector lives unchanged; null means
// no row matches.
const ShopItem* Skin(const std::vector<ShopItem>& shop, Currency kind, int id) {
    for (const auto& item : shop)
        if (item.EarnType == kind && static_cast<int>(item.Earn) == id) return &item;
    return nullptr;
}

TEST(ShippedShop, EverySkinOnceAndTheStartingOnesFree) {
    for (const auto& lists : kListSets) {
        SCOPED_TRACE(lists.label);
        const auto shop = Shop(lists);
        std::set<int> ids;
        // insert gives second as false for an Id already in the set, so the failure falls on the
        // later of the two rows.
        for (const auto& item : shop) EXPECT_TRUE(ids.insert(item.Id).second) << "repeated Id " << item.Id;

        // Ball ids name the ball pictures and meshes, road ids the road materials Road_0..Road_4.
        const std::vector<int> balls = SkinIds(shop, ShopType::BALL), roads = SkinIds(shop, ShopType::ROAD);
        // Builds 1 to 12; balls must be exactly that, and roads its first five, 1 to 5. A missing,
        // extra or swapped row fails the comparison.
        std::vector<int> want(12);
        for (int i = 0; i < 12; ++i) want[i] = i + 1;
        EXPECT_EQ(balls, want);
        EXPECT_EQ(roads, std::vector<int>(want.begin(), want.begin() + 5));
        // ShopType and EarnType must agree on a skin row: SkinIds selects by the first and Skin by
        // the second, so a mismatch would make a skin visible to one lookup and not to the other.
        for (const auto& item : shop) {
            if (item.ShopType == ShopType::BALL) {
                EXPECT_EQ(item.EarnType, Currency::BALL) << item.Id;
            }
            if (item.ShopType == ShopType::ROAD) {
                EXPECT_EQ(item.EarnType, Currency::ROAD) << item.Id;
            }
            if (item.ShopType == ShopType::BALL || item.ShopType == ShopType::ROAD) {
                EXPECT_FALSE(item.Name.empty());
                // USD is absent from the set, so a skin offered for real money fails here. AV
                // marks a skin that is won through an achievement.
                const std::set<Currency> ok = {Currency::NONE, Currency::GOLD, Currency::DIAMOND,
                                               Currency::LIVE, Currency::ADS,  Currency::AV};
                EXPECT_TRUE(ok.count(item.PriceType)) << item.Name;
                // Only the starting skins are free: the online refresh unlocks every free ball.
                EXPECT_EQ(item.PriceType == Currency::NONE, item.Earn == 1) << item.Name;
            }
        }
    }
}

TEST(ShippedShop, TreasureRowsAreGroupedAsTheTabLaysThemOut) {
    for (const auto& lists : kListSets) {
        SCOPED_TRACE(lists.label);
        const auto shop = Shop(lists);
        // Section titles are placed where gold follows diamonds and lives follow gold.
        const std::map<Currency, int> group = {{Currency::DIAMOND, 0},
                                               {Currency::GOLD, 1},
                                               {Currency::LIVE, 2},
                                               {Currency::LIVE24H, 2},
                                               {Currency::VIP, 2}};
        const std::set<Currency> pays = {Currency::GOLD, Currency::DIAMOND, Currency::LIVE, Currency::ADS,
                                         Currency::USD};
        // Starts at the lowest group, so a list without diamond rows may open with gold. Group
        // numbers may stay or grow: diamond 0, gold 1, life 2, VIP 2 passes, while gold after a
        // life row is 1 against 2 and fails.
        int last = 0;
        // operator[] makes a missing entry zero, so a pack that is absent from the list is
        // reported below as a count of 0.
        std::map<Currency, int> videos, usd, goldForLives;
        for (const auto& item : shop) {
            if (item.ShopType != ShopType::TREASURE) continue;
            SCOPED_TRACE(item.Name);
            // Stops the test on an ungrouped currency, because group.at on the next line would
            // throw.
            ASSERT_TRUE(group.count(item.EarnType)) << EnumName(item.EarnType);
            EXPECT_GE(group.at(item.EarnType), last);
            last = group.at(item.EarnType);
            EXPECT_TRUE(pays.count(item.PriceType));
            EXPECT_NE(item.PriceType, item.EarnType);
            EXPECT_GT(item.Earn, 0);
            EXPECT_GT(item.Price, 0);
            if (item.PriceType == Currency::ADS) {
                ++videos[item.EarnType];
                EXPECT_EQ(item.Price, 1);
            }
            if (item.PriceType == Currency::USD) ++usd[item.EarnType];
            if (item.EarnType == Currency::LIVE && item.PriceType == Currency::GOLD)
                ++goldForLives[item.EarnType];
        }
        // One free pack per currency for a video; their amounts come from the configuration.
        EXPECT_EQ(videos[Currency::GOLD], 1);
        EXPECT_EQ(videos[Currency::LIVE], 1);
        EXPECT_EQ(videos[Currency::DIAMOND], lists.diamond ? 1 : 0);
        // The money packs to count depend on the list set: those giving diamonds where diamonds
        // are on, those giving gold where they are off.
        EXPECT_GE(usd[lists.diamond ? Currency::DIAMOND : Currency::GOLD], 3);
        EXPECT_GE(goldForLives[Currency::LIVE], 1);
        EXPECT_EQ(usd[Currency::LIVE24H], 1);
        EXPECT_EQ(usd[Currency::VIP], 1) << "the VIP button reads the first VIP row";
        // NOADS has no group above, so such a row under TREASURE would already have stopped the
        // loop. The row has to sit under another shop type, which is why the count runs over the
        // whole shop.
        auto noAds = std::count_if(shop.begin(), shop.end(), [](const ShopItem& i) {
            return i.EarnType == Currency::NOADS && i.PriceType == Currency::USD;
        });
        EXPECT_EQ(noAds, 1);
        if (!lists.diamond) {
            for (const auto& item : shop)
                EXPECT_TRUE(item.EarnType != Currency::DIAMOND && item.PriceType != Currency::DIAMOND)
                    << item.Name;
        }
    }
}

TEST(ShippedShop, OnlineListAddsARowAndKeepsTheBuiltInOnes) {
    const auto builtIn = Shop(kListSets[1]);
    const auto online = Shop(kListSets[2]);
    // The size and the row check work together: the set alone would not show extra rows, and the
    // size alone would not show a changed one.
    EXPECT_EQ(online.size(), builtIn.size() + 1);
    std::set<std::string> onlineRows;
    // Cuts the first column off by keeping the text from the first comma on: 7,A,B becomes ,A,B.
    // Rows then match even if that column differs between the lists. A row without a comma would
    // make substr throw.
    for (const auto& item : online) onlineRows.insert(item.ToRow().substr(item.ToRow().find(',')));
    for (const auto& item : builtIn)
        EXPECT_TRUE(onlineRows.count(item.ToRow().substr(item.ToRow().find(',')))) << item.Name;
}

// Counters that something in the game raises; an achievement on any other would never come.
const std::set<AchievementType> kRaised = {
    AchievementType::SHARE_SONG,
    AchievementType::RATE_FIVE_STAR,
    AchievementType::GET_SCORE,
    AchievementType::THREE_STAR,
    AchievementType::TOTAL_STAR,
    AchievementType::OPEN_MYSTERY,
    AchievementType::COLLECT_GOLD,
    AchievementType::UNLOCK_SONG_BY_GOLD,
    AchievementType::UNLOCK_SONG_BY_DIAMOND,
    AchievementType::UNLOCK_SONG_BY_ADS,
    AchievementType::BUY_BALL,
    AchievementType::BUY_ROAD,
    AchievementType::REVIVE,
    AchievementType::PLAY_SONG_COUNT,
    AchievementType::SPEND_LIVE,
    AchievementType::SONG_END,
    AchievementType::SONG_START,
    AchievementType::PLAY_COUNT,
    AchievementType::LOGIN_DAY,
};

TEST(ShippedAchievements, EveryOneCanBeEarnedAndPaysSomething) {
    for (const auto& lists : kListSets) {
        SCOPED_TRACE(lists.label);
        const auto songs = Songs(lists);
        const auto shop = Shop(lists);
        const auto list = Achievements(lists);
        ASSERT_GE(list.size(), 20u);

        // The most each counter can reach with the songs and skins shipped beside the list.
        auto songsPriced = [&](std::set<Currency> types) {
            return static_cast<int>(std::count_if(
                songs.begin(), songs.end(), [&](const Song& s) { return types.count(s.PriceType) > 0; }));
        };
        auto buyable = [&](ShopType type) {
            // Free skins and those priced AV are left out of what can be bought, which lowers the
            // ceiling for the two buy counters.
            return static_cast<int>(std::count_if(shop.begin(), shop.end(), [&](const ShopItem& i) {
                return i.ShopType == type && i.PriceType != Currency::NONE && i.PriceType != Currency::AV;
            }));
        };
        // Twelve songs put the ceilings at 12 for THREE_STAR and 36 for TOTAL_STAR, three stars a
        // song.
        const int n = static_cast<int>(songs.size());
        // A condition without an entry is not held to a ceiling; its threshold need only rise.
        const std::map<AchievementType, int> most = {
            {AchievementType::THREE_STAR, n},
            {AchievementType::TOTAL_STAR, 3 * n},
            {AchievementType::PLAY_SONG_COUNT, n},
            {AchievementType::UNLOCK_SONG_BY_GOLD, songsPriced({Currency::GOLD})},
            {AchievementType::UNLOCK_SONG_BY_DIAMOND, songsPriced({Currency::DIAMOND})},
            // A star-priced song is offered for a video while star unlocks are off.
            {AchievementType::UNLOCK_SONG_BY_ADS, songsPriced({Currency::ADS, Currency::STAR})},
            {AchievementType::BUY_BALL, buyable(ShopType::BALL)},
            {AchievementType::BUY_ROAD, buyable(ShopType::ROAD)},
            {AchievementType::RATE_FIVE_STAR, 1},
        };

        std::set<int> ids;
        // Thresholds are tracked per condition, starting from zero, so the first must be at least
        // 1 and equal neighbours fail: 5, 10, 20 passes and 5, 5 does not. Rows of other
        // conditions may stand between them.
        std::map<AchievementType, int> lastThreshold;
        for (const auto& a : list) {
            SCOPED_TRACE(a.Name);
            EXPECT_GT(a.Id, 0);
            EXPECT_TRUE(ids.insert(a.Id).second) << "repeated Id " << a.Id;
            EXPECT_FALSE(a.Name.empty());
            EXPECT_TRUE(kRaised.count(a.Condition)) << EnumName(a.Condition) << " is never raised";
            EXPECT_GT(a.ConditionValue, lastThreshold[a.Condition]) << "thresholds rise along the list";
            lastThreshold[a.Condition] = a.ConditionValue;
            if (most.count(a.Condition)) {
                EXPECT_LE(a.ConditionValue, most.at(a.Condition)) << "out of reach";
            }
            EXPECT_GT(a.Earn, 0);
            // Rewards outside these cases end in default and fail, so a new reward currency has to
            // be added here on purpose.
            switch (a.EarnType) {
                case Currency::GOLD:
                case Currency::LIVE:
                    break;
                case Currency::DIAMOND:
                    EXPECT_TRUE(lists.diamond) << "a diamond reward while diamonds are off";
                    break;
                case Currency::BALL:
                case Currency::ROAD: {
                    // Skins kept for achievements are priced AV; the reward must name one.
                    const ShopItem* skin = Skin(shop, a.EarnType, a.Earn);
                    ASSERT_TRUE(skin) << "no such skin " << a.Earn;
                    EXPECT_EQ(skin->PriceType, Currency::AV) << skin->Name;
                    break;
                }
                default:
                    ADD_FAILURE() << EnumName(a.EarnType) << " rewards give nothing";
            }
        }
        // The login invitation shows the first achievement's reward with a currency icon.
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.front().EarnType, Currency::GOLD);
        // Every skin kept for achievements is some achievement's reward.
        for (const auto& item : shop) {
            // The reverse of the check in the loop above: there a skin reward must lead to an AV
            // skin, here an AV skin must lead back to a reward.
            if (item.PriceType != Currency::AV) continue;
            auto given = std::any_of(list.begin(), list.end(), [&](const Achievement& a) {
                return a.EarnType == item.EarnType && a.Earn == static_cast<int>(item.Earn);
            });
            EXPECT_TRUE(given) << item.Name << " can never be had";
        }
    }
}

TEST(ShippedAchievements, AnIdKeepsItsAchievementAcrossTheLists) {
    // The shown name is the text of "ACHI_" + Id: one Id must mean one achievement everywhere.
    std::map<int, std::pair<AchievementType, int>> meaning;
    for (const auto& lists : kListSets) {
        for (const auto& a : Achievements(lists)) {
            // emplace leaves the map alone when the Id is known, and the iterator then points at
            // the first meaning seen. Later uses of an Id are thus compared with its first one,
            // and a new Id is just recorded.
            auto [it, added] = meaning.emplace(a.Id, std::make_pair(a.Condition, a.ConditionValue));
            if (!added) {
                EXPECT_EQ(it->second, std::make_pair(a.Condition, a.ConditionValue))
                    << lists.label << " " << a.Id;
            }
        }
    }
    const auto builtIn = Achievements(kListSets[1]);
    EXPECT_EQ(Achievements(kListSets[2]).size(), builtIn.size() + 1) << "the online list has one more";
}

}  // namespace
