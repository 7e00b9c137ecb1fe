// The shop row: which pay button each price type shows, the pack pictures by rank, the
// "received" states, and what a press does with enough or too little currency.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/PlayerData.h"

namespace shop_test {
namespace {

using Rows = ShopWorld;

// Builds an item outside the catalogue for a test that needs its own price. Fields not set here,
// ShopType among them, keep their defaults.
ShopItem Priced(Currency priceType, float price, Currency earnType = Currency::GOLD, float earn = 100) {
    ShopItem item;
    item.Id = 900;
    item.Name = "Test pack";
    item.EarnType = earnType;
    item.Earn = earn;
    item.PriceType = priceType;
    item.Price = price;
    return item;
}

TEST_F(Rows, EachPriceTypeShowsItsOneButton) {
    struct Case {
        Currency price;
        float amount;
        bool pay, usd, ads;
        const char* payIcon;
        const char* value;  // on the shown button; "" for none
        bool videoCount;
    };
    // The two ADS cases differ in the count alone: at 1 the button carries no number, at 3 it
    // shows "3". AV and NONE have no button, yet they do not count as received, so that label must
    // stay hidden.
    const Case cases[] = {
        {Currency::GOLD, 250, true, false, false, "icon_gold", "250", false},
        {Currency::DIAMOND, 12, true, false, false, "icon_diamond", "12", false},
        {Currency::LIVE, 3, true, false, false, "icon_live", "3", false},
        {Currency::USD, 4.99f, false, true, false, "", "$4.99", false},
        {Currency::ADS, 1, false, false, true, "", "", false},
        {Currency::ADS, 3, false, false, true, "", "3", true},
        {Currency::AV, 0, false, false, false, "", "", false},
        {Currency::NONE, 0, false, false, false, "", "", false},
    };
    // One pooled row reused for every case, as the lists do: nothing of a case stays behind.
    ShopObject& row = MakeRow(Priced(Currency::GOLD, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.price)) + " " + std::to_string(c.amount));
        // The item has to be in place before Init lays the row out from it. The order of cases
        // matters on a shared row: the USD case must hide the pay button that the LIVE case turned
        // on.
        row.itemInfor = Priced(c.price, c.amount);
        row.Init(false);
        EXPECT_EQ(Shown(row.btnPay), c.pay);
        EXPECT_EQ(Shown(row.btnPayUSD), c.usd);
        EXPECT_EQ(Shown(row.btnPayADS), c.ads);
        if (c.pay) {
            EXPECT_EQ(
                SpriteName(
                    row.btnPay->transform().Find("Icon")->gameObject().GetComponent<engine::gui::Image>()),
                c.payIcon);
            EXPECT_EQ(TextIn(*row.btnPay, "Value"), c.value);
        }
        if (c.usd) {
            EXPECT_EQ(TextIn(*row.btnPayUSD, "Value"), c.value);
        }
        if (c.ads) {
            EXPECT_EQ(row.btnPayADS->transform().Find("Value")->gameObject().activeSelf(), c.videoCount);
            if (c.videoCount) {
                EXPECT_EQ(row.payADSValue->text, c.value);
            }
        }
        EXPECT_FALSE(Shown(row.lbReceived));
    }
}

TEST_F(Rows, PacksShowBiggerPilesByTheirRankAmongTreasureRows) {
    struct Case {
        int id;
        const char* sprite;
        float w, h;
        int count;  // icons that fly on a grant
        const char* type;
    };
    const Case cases[] = {
        {18, "icon_diamond", 100, 100, 1, "Diamonds"},   {19, "icon_diamond_x2", 135, 100, 2, "Diamonds"},
        {20, "icon_diamond_x3", 175, 90, 3, "Diamonds"}, {21, "icon_diamond_x4", 175, 120, 4, "Diamonds"},
        {25, "icon_gold_x2", 135, 100, 2, "Golds"},      {26, "icon_gold_x3", 175, 90, 3, "Golds"},
        {28, "icon_live_x2", 135, 100, 2, "Lives"},
    };
    // Rank comes from a row's place among the rows of its currency, not from its Id. With 23 in
    // the list, 24 is the second gold pack; once 23 is gone, 25 moves up to second and must show
    // icon_gold_x2. The index 13 depends on the catalogue's order.
    GSetting::ListShopItem.erase(GSetting::ListShopItem.begin() + 13);  // the first gold pack (Id 23)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ShopObject& row = MakeRow(Row(c.id));
        EXPECT_EQ(SpriteName(row.icon.get()), c.sprite);
        EXPECT_EQ(row.icon->rectTransform()->sizeDelta.x, c.w);
        EXPECT_EQ(row.icon->rectTransform()->sizeDelta.y, c.h);
        EXPECT_EQ(row.flatEffectCount, c.count);
        EXPECT_EQ(row.earnType->text, c.type);
        EXPECT_EQ(row.icon->transform().localPosition().x, -350);
    }
    // A currency row outside the treasure rows, with none of its currency before it: rank 0,
    // the largest picture and no icon to fly.
    ShopItem stray = Priced(Currency::GOLD, 5, Currency::DIAMOND, 7);
    // At rank 0 picture and count part ways: the picture falls back to the x4 one, while the
    // number of icons follows the rank itself.
    stray.ShopType = ShopType::FREE;
    GSetting::ListShopItem.insert(GSetting::ListShopItem.begin(), stray);
    ShopObject& row = MakeRow(stray);
    EXPECT_EQ(SpriteName(row.icon.get()), "icon_diamond_x4");
    EXPECT_EQ(row.flatEffectCount, 0);
    EXPECT_EQ(row.earn->text, "7");
}

TEST_F(Rows, OwnedAndTakenRowsSayReceivedUntilTheirTimeIsOver) {
    const double now = PlayerData::Now();
    // A new row is made for each check, so each is laid out from the save as it stands at that
    // moment.
    save->IsVIP = true;
    EXPECT_FALSE(Shown(MakeRow(Row(32)).btnPayUSD)) << "VIP while VIP";
    EXPECT_TRUE(Shown(MakeRow(Row(32)).lbReceived));
    save->IsVIP = false;
    EXPECT_TRUE(Shown(MakeRow(Row(32)).btnPayUSD));

    save->Infinite24hLive = now + 3600;
    ShopObject& unlimited = MakeRow(Row(31));
    EXPECT_FALSE(Shown(unlimited.btnPayUSD));
    EXPECT_TRUE(Shown(unlimited.lbReceived));
    EXPECT_EQ(SpriteName(unlimited.icon.get()), "icon_infinity");
    EXPECT_EQ(unlimited.icon->rectTransform()->sizeDelta.x, 120);

    save->TimeResetFreeDiamon = now + 3600;
    ShopObject& free = MakeRow(Row(18));
    EXPECT_FALSE(Shown(free.btnPayADS));
    EXPECT_TRUE(Shown(free.lbReceived));
    // One second past the reset time is enough to free the pack. Row 18 goes by this field and row
    // 23 by TimeResetFreeGold, so one pack's wait must not hide the other's button.
    save->TimeResetFreeDiamon = now - 1;
    free.Init(false);  // the next rebuild after the reset time
    EXPECT_TRUE(Shown(free.btnPayADS));
    EXPECT_FALSE(Shown(free.lbReceived));
    EXPECT_TRUE(Shown(MakeRow(Row(23)).btnPayADS)) << "the gold pack keeps its own time";
}

TEST_F(Rows, APriceEqualToTheBalanceBuysAndOneMoreOpensThatCurrencysShop) {
    ShopObject& row = MakeRow(Row(24));  // 500 gold for 10 diamonds
    Balances(40, 9, 2);
    row.BtnPay_Click();
    EXPECT_EQ(ShopsShown(), std::vector<int>{static_cast<int>(Currency::DIAMOND)});
    EXPECT_EQ(save->Gold, 40);
    EXPECT_EQ(save->Diamond, 9);

    // With 9 diamonds the price of 10 was refused; now 10 - 10 leaves 0, and 40 + 500 gives 540
    // gold. This press goes through onClick, which also proves the button is wired. ShopsShown
    // still holds just the first press's entry.
    save->SetIntValue("PlayerDiamond", 10);
    row.btnPay->onClick.Invoke();
    EXPECT_EQ(save->Diamond, 0);
    EXPECT_EQ(Stored("PlayerGold"), 540);
    EXPECT_EQ(ShopsShown().size(), 1u);
    EXPECT_EQ(ui->flatEffectCount, 2) << "the second gold pack flies two icons";
    Watch(1);
    EXPECT_EQ(flown.size(), 2u);
}

TEST_F(Rows, RealMoneyAndBadPricesBuyNothing) {
    Balances(100, 100, 5);
    MakeRow(Row(19)).btnPayUSD->onClick.Invoke();
    // Charged as it stands, -50 would pass as affordable and pay out: 100 - (-50) is 150 gold,
    // with 10 diamonds on top. The press has to be refused and logged instead.
    ShopObject& negative = MakeRow(Priced(Currency::GOLD, -50, Currency::DIAMOND, 10));
    negative.btnPay->onClick.Invoke();
    Steps(5);
    EXPECT_EQ(save->Gold, 100);
    EXPECT_EQ(save->Diamond, 100);
    EXPECT_TRUE(ShopsShown().empty());
    EXPECT_TRUE(log.Contains("negative price"));
}

TEST_F(Rows, OneVideoGrantsTheRowOnceWhateverItsCount) {
    Balances(0, 0, 0);
    // Starting from zero, 100 gold is exactly one grant; paying per video would come to 300. The
    // count of three changes what the button shows, not how often the row pays.
    ShopObject& row = MakeRow(Row(23));  // 100 gold for three videos
    row.btnPayADS->onClick.Invoke();
    EXPECT_EQ(save->Gold, 100);
    EXPECT_GT(save->TimeResetFreeGold, PlayerData::Now()) << "the free pack waits for its reset";
    row.Init(false);
    EXPECT_FALSE(Shown(row.btnPayADS));
    EXPECT_TRUE(Shown(row.lbReceived));
}

}  // namespace
}  // namespace shop_test
