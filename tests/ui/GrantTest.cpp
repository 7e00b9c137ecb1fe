/*
 * Checks what Pay hands out for a bought item and which other parts of the UI it informs. The UI
 * reaches the save, shops, treasure tab and sale window through link slots; here these lead to a
 * small map of balances and a log of texts. Since the log is compared as a whole, a missing, extra
 * or misplaced call fails the case.
 */
#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "data/AchievementData.h"
#include "engine/core/GameObject.h"
#include "run/FlatEffect.h"

namespace uitest {
namespace {

class Grants : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        UILinks& l = UILinks::slots();
        l.gold = [this] { return store["PlayerGold"]; };
        l.diamond = [this] { return store["PlayerDiamond"]; };
        l.live = [this] { return store["PlayerLive"]; };
        l.setIntValue = [this](const std::string& k, int v) {
            store[k] = v;
            // Copies the real order of events, on which the test of the delayed header depends:
            // the refresh arrives inside the write.
            ui->ShowCurrency();  // the save refreshes the header after each write
        };
        l.setTimeResetFreeGold = [this] { log.push_back("stamp gold"); };
        l.setTimeResetFreeDiamon = [this] { log.push_back("stamp diamond"); };
        l.setInfinite24hLive = [this] { log.push_back("24h"); };
        l.unlockRoad = [this](int id) { log.push_back("road " + std::to_string(id)); };
        l.treasureTabShown = [this] { return treasure; };
        l.reloadTreasure = [this] { log.push_back("treasure"); };
        l.premiumShopOpen = [this] { return shopOpen; };
        l.premiumShopInPlace = [this] { return shopOpen; };
        l.premiumShopShowsFreeList = [this] { return freeList; };
        l.premiumShopReload = [this](int c) { log.push_back("shop list " + std::to_string(c)); };
        l.currencyIncome = [this](int, const std::string& source, int amount) {
            log.push_back(source + " " + std::to_string(amount));
        };
        // The sale counts as shown, so if a purchase closed or reloaded it, an extra line would
        // appear in the log.
        l.saleShown = [] { return true; };
        l.closeSale = [this] { log.push_back("close sale"); };
        l.reloadSale = [this](bool) { log.push_back("reload sale"); };
        // Filled before ShowCurrency, so the header starts with 50 gold and not with the zero that
        // a missing map key would give.
        store = {{"PlayerGold", 50}, {"PlayerDiamond", 5}, {"PlayerLive", 2}};
        ui->ShowCurrency();
    }
    ShopItem Item(Currency earn, float amount, Currency price) {
        ShopItem i;
        i.Name = "pack";
        i.EarnType = earn;
        i.Earn = amount;
        i.PriceType = price;
        return i;
    }
    std::map<std::string, int> store;
    std::vector<std::string> log;
    bool treasure = false, shopOpen = false, freeList = false;
};

TEST_F(Grants, ByEarnTypeAndWhereTheItemWasBought) {
    struct Case {
        const char* what;
        Currency earn;
        Currency price;
        bool treasure, shopOpen, freeList;
        std::vector<std::string> log;
    };
    // The place picks the income source and the list to reload: the same gold by video is noted as
    // free_shop or treasure_shop. Paying with money is noted as iap in either place. Lives and
    // roads leave no income line, and for a road the amount is its id, hence "road 100".
    const Case cases[] = {
        {"gold by video in the free list",
         Currency::GOLD,
         Currency::ADS,
         false,
         true,
         true,
         {"stamp gold", "shop list 0", "free_shop 100"}},
        {"gold by video in the treasure tab",
         Currency::GOLD,
         Currency::ADS,
         true,
         false,
         false,
         {"stamp gold", "treasure", "treasure_shop 100"}},
        {"diamonds for money in the treasure tab",
         Currency::DIAMOND,
         Currency::USD,
         true,
         false,
         false,
         {"iap 100"}},
        {"diamonds for money in the currency shop",
         Currency::DIAMOND,
         Currency::USD,
         false,
         true,
         false,
         {"iap 100"}},
        {"gold for diamonds in the currency shop",
         Currency::GOLD,
         Currency::DIAMOND,
         false,
         true,
         false,
         {"currency_shop 100"}},
        {"unlimited lives", Currency::LIVE24H, Currency::USD, false, true, false, {"24h", "shop list 3"}},
        {"a road", Currency::ROAD, Currency::GOLD, false, false, false, {"road 100"}},
        {"unknown", Currency::SONG, Currency::GOLD, true, true, false, {}},
    };
    for (const Case& c : cases) {
        log.clear();
        treasure = c.treasure;
        shopOpen = c.shopOpen;
        freeList = c.freeList;
        ui->Pay(Item(c.earn, 100, c.price));
        // Runs past the half-second wait of the sale popup, so a delayed close would still be
        // caught by the comparison.
        Steps(30);
        EXPECT_EQ(log, c.log) << c.what << ": and the sale window is left alone";
    }
}

TEST_F(Grants, GoldIsWrittenAtOnceWhileTheHeaderWaitsForTheIcons) {
    // The component merely has to exist for icons to fly; the test does not use it further.
    FlatEffect& fly = engine::GameObject::Create("Fly").AddComponent<FlatEffect>();
    (void)fly;
    ui->flatEffectCount = 3;
    ui->Pay(Item(Currency::GOLD, 100, Currency::GOLD));
    // The store goes from 50 to 150 within Pay. The refresh made by that write is swallowed, and
    // the next one shows the new amount.
    EXPECT_EQ(store["PlayerGold"], 150);
    EXPECT_EQ(ui->lbGold->text, "50") << "the refresh after the write is skipped once";
    ui->ShowCurrency();
    EXPECT_EQ(ui->lbGold->text, "150");
}

TEST_F(Grants, RoadGrantCountsEvenWhenOwned) {
    engine::GameObject::Create("Achievements").AddComponent<AchievementData>();
    Step();
    if (!AchievementData::Instance) GTEST_SKIP() << "no achievement store in this build";
    const int before = AchievementData::GetInt(AchievementType::BUY_ROAD);
    // The 2 is the road's id, not an amount. The counter rises by one per purchase, so two
    // purchases of the same road give before + 2; adding the id would give before + 4.
    ui->Pay(Item(Currency::ROAD, 2, Currency::GOLD));
    ui->Pay(Item(Currency::ROAD, 2, Currency::GOLD));
    EXPECT_EQ(AchievementData::GetInt(AchievementType::BUY_ROAD), before + 2);
}

TEST_F(Grants, ClosingTheSaleChoosesAgainWithoutOpeningIt) {
    // Starts as true, so the final false proves that the reload was called and was told not to
    // open the sale.
    bool autoOpen = true;
    UILinks::slots().homeShown = [] { return true; };
    UILinks::slots().reloadSale = [&autoOpen](bool open) { autoOpen = open; };
    ui->StartCoroutine(ui->CloseSalePopup());
    // Half a second lies between 20 and 30 steps: nothing has happened after the first 20, and the
    // close has come after 10 more.
    Steps(20);
    EXPECT_TRUE(log.empty()) << "waits half a second";
    Steps(10);
    EXPECT_EQ(log, std::vector<std::string>{"close sale"});
    EXPECT_FALSE(autoOpen);
}

}  // namespace
}  // namespace uitest
