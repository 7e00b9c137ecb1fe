// Granting a paid item: what the save, the currency shop, the treasure tab and analytics get,
// by what was bought and where.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ScreensPresent.h"
#include "ShopFixture.h"
#include "data/AchievementData.h"
#include "data/PlayerData.h"
#include "engine/sdk/Analytics.h"
#include "ui/ShopManager.h"
#include "ui/UIBuild.h"

namespace shop_test {
namespace {

// Joins a shop panel to a quiet home screen and records analytics, so one call to ui->Pay can be
// judged by all its effects. The panel's transform doubles as the home's shop tab, which lets a
// test choose the visible tab by setting a pointer.
class Grants : public ShopWorld {
protected:
    // sink is declared before sinkScope because the scope is constructed from it.
    Grants() : sink(std::make_shared<engine::sdk::RecordingSink>()), sinkScope(sink) {
        auto& panel = UIBuild::Stretch(*canvas, "Shop");
        manager = &ShopManager::BuildPanel(panel.gameObject());
        home = &screens_test::QuietHome();
        home->shopTrans = &panel.transform();
        Balances(50, 5, 2);
        Steps(1);
    }

    static ShopItem Item(Currency earn, float amount, Currency price) {
        ShopItem i;
        i.Name = "pack";
        i.EarnType = earn;
        i.Earn = amount;
        i.PriceType = price;
        return i;
    }
    // Puts the treasure tab in the middle of the home, or the home tab.
    void TreasureTab(bool shown) {
        // The base is TREASURE in both cases; what differs is whether the home has the shop tab at
        // its centre.
        manager->SetBaseTransform(ShopType::TREASURE);
        home->currentCenter = shown ? home->shopTrans : nullptr;
    }
    // What a grant did, in the order it is noted here.
    std::vector<std::string> Seen(std::size_t logFrom) const {
        // Notes come in a fixed order: log lines, then the save, the treasure list and the income
        // events. Expected lists follow that order, not the order in which the effects happened.
        std::vector<std::string> seen;
        for (std::size_t i = logFrom; i < log.lines().size(); ++i) {
            const std::string& l = log.lines()[i];
            // rfind with position 0 matches only at the start of the line, so it works as a prefix
            // test.
            if (l.rfind("Set Time Reset Free Gold", 0) == 0) seen.push_back("stamp gold");
            if (l.rfind("Shop Count", 0) == 0)
                seen.push_back(shop->isFreeShop ? "shop free list" : "shop list " + shop->title->text);
        }
        if (save->isInfiniteLive()) seen.push_back("24h");
        // For a road the amount is the road's id, so an item with amount 100 unlocks road 100.
        if (std::find(save->UnlockedRoad.begin(), save->UnlockedRoad.end(), 100) != save->UnlockedRoad.end())
            seen.push_back("road 100");
        if (!manager->listTreasureItem.empty()) seen.push_back("treasure");
        const auto sources = screens_test::EventTexts(*sink, "currency_income", "source");
        const auto values = screens_test::EventTexts(*sink, "currency_income", "value");
        // Source and value of the same event share an index; the double bound keeps the loop
        // inside the shorter list.
        for (std::size_t i = 0; i < sources.size() && i < values.size(); ++i)
            seen.push_back(sources[i] + " " + values[i]);
        return seen;
    }

    std::shared_ptr<engine::sdk::RecordingSink> sink;
    engine::sdk::ScopedAnalyticsSink sinkScope;
    ShopManager* manager = nullptr;
    HomeController* home = nullptr;
};

// Gold earned by video stamps the free-gold timer, refreshes the list it was bought from and names
// that place as its source. Diamonds for money are "iap" in the treasure tab and the currency shop
// alike. Unlimited lives and roads send no income event, and an earn type that is not handled
// leaves no trace.
TEST_F(Grants, ByEarnTypeAndWhereTheItemWasBought) {
    enum class Shop { CLOSED, FREE_LIST, GOLD_LIST };
    struct Case {
        const char* what;
        Currency earn;
        Currency price;
        bool treasure;
        Shop shop;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"gold by video in the free list",
         Currency::GOLD,
         Currency::ADS,
         false,
         Shop::FREE_LIST,
         {"stamp gold", "shop free list", "free_shop 100"}},
        {"gold by video in the treasure tab",
         Currency::GOLD,
         Currency::ADS,
         true,
         Shop::CLOSED,
         {"stamp gold", "treasure", "treasure_shop 100"}},
        {"diamonds for money in the treasure tab",
         Currency::DIAMOND,
         Currency::USD,
         true,
         Shop::CLOSED,
         {"iap 100"}},
        {"diamonds for money in the currency shop",
         Currency::DIAMOND,
         Currency::USD,
         false,
         Shop::GOLD_LIST,
         {"iap 100"}},
        {"gold for diamonds in the currency shop",
         Currency::GOLD,
         Currency::DIAMOND,
         false,
         Shop::GOLD_LIST,
         {"currency_shop 100"}},
        {"unlimited lives",
         Currency::LIVE24H,
         Currency::USD,
         false,
         Shop::GOLD_LIST,
         {"shop list LIVES", "24h"}},
        {"a road", Currency::ROAD, Currency::GOLD, false, Shop::CLOSED, {"road 100"}},
        {"unknown", Currency::SONG, Currency::GOLD, true, Shop::GOLD_LIST, {}},
    };
    for (const Case& c : cases) {
        // Lives and road 100 are read from the save, so a grant from an earlier row would show up
        // again if it were not removed.
        save->Infinite24hLive = 0;
        std::erase(save->UnlockedRoad, 100);
        if (shop->isOpen()) shop->BtnCloseSub_Click();
        StepSeconds(0.5);
        if (c.shop == Shop::FREE_LIST) PremiumShop::Open(ShopType::FREE, Currency::NONE);
        if (c.shop == Shop::GOLD_LIST) PremiumShop::Open(ShopType::NONE, Currency::GOLD);
        StepSeconds(0.5);
        TreasureTab(c.treasure);
        manager->listTreasureItem.clear();
        sink->Clear();
        // Taken after the shop is open, so lines logged while opening it are not counted as
        // effects of the grant.
        const std::size_t from = log.lines().size();
        ui->Pay(Item(c.earn, 100, c.price));
        StepSeconds(0.6);
        EXPECT_EQ(Seen(from), c.seen) << c.what;
    }
}

// The save goes from 50 to 150 at once, while the label stays at 50 for one refresh and shows 150
// on the next.
TEST_F(Grants, GoldIsWrittenAtOnceWhileTheHeaderWaitsForTheIcons) {
    // Puts the starting balance in the label, so that a skipped refresh can be seen as an
    // unchanged "50".
    ui->ShowCurrency();
    ui->flatEffectCount = 3;
    ui->Pay(Item(Currency::GOLD, 100, Currency::GOLD));
    EXPECT_EQ(save->Gold, 150);
    ui->ShowCurrency();  // as the save asks after each write
    EXPECT_EQ(ui->lbGold->text, "50") << "the refresh after the write is skipped once";
    ui->ShowCurrency();
    EXPECT_EQ(ui->lbGold->text, "150");
}

// The counter follows grants, not distinct roads: buying road 2 twice adds 2.
TEST_F(Grants, RoadGrantCountsEvenWhenOwned) {
    const int before = AchievementData::GetInt(AchievementType::BUY_ROAD);
    ui->Pay(Item(Currency::ROAD, 2, Currency::GOLD));
    ui->Pay(Item(Currency::ROAD, 2, Currency::GOLD));
    EXPECT_EQ(AchievementData::GetInt(AchievementType::BUY_ROAD), before + 2);
}

}  // namespace
}  // namespace shop_test
