// The currency popup shop: the rows each form lists, the balance line, the list's place in
// its viewport, refreshing after a purchase, and closing.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/ObjectPool.h"
#include "data/PlayerData.h"
#include "data/TextParse.h"
#include "ui/ShopLook.h"

namespace shop_test {
namespace {

using CurrencyShop = ShopWorld;

// The shop stays open from case to case, so each opening also has to drop the rows of the currency
// before it. The LIVE form takes in rows whose EarnType is LIVE24H or VIP, while row 33 (ShopType
// NONE) is listed in none of the three.
TEST_F(CurrencyShop, EachCurrencyListsItsTreasureRowsAndShowsTheBalance) {
    struct Case {
        Currency currency;
        std::vector<int> ids;
        const char* icon;
        const char* balance;
        const char* title;
    };
    const Case cases[] = {
        {Currency::DIAMOND, {18, 19, 20, 21}, "icon_diamond", "7", "DIAMONDS"},
        {Currency::GOLD, {23, 24, 25, 26}, "icon_gold", "120", "GOLDS"},
        {Currency::LIVE, {27, 28, 31, 32}, "icon_live", "4", "LIVES"},  // with unlimited lives and VIP
    };
    Balances(120, 7, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.currency));
        PremiumShop::OpenCurrencyShop(c.currency);
        EXPECT_TRUE(shop->isOpen());
        EXPECT_FALSE(shop->isFreeShop);
        EXPECT_EQ(ShownIds(), c.ids);
        EXPECT_EQ(SpriteName(shop->sprCurrency.get()), c.icon);
        EXPECT_EQ(shop->lbCurrency->text, c.balance);
        EXPECT_EQ(shop->title->text, c.title);
        EXPECT_EQ(shop->popupBg->rectTransform()->sizeDelta.y, 1324);
        StepSeconds(0.3);
        // The overlay's alpha is read only after 0.3 s of frames, while the rows, balance and
        // title above must be right as soon as the call returns.
        EXPECT_FLOAT_EQ(shop->window->gameObject().GetComponent<engine::gui::Image>()->color.a, 0.9f);
        EXPECT_TRUE(shop->isInPlace());
    }
}

// The video rows are those with PriceType ADS: 4, 15, 18, 23 and 27. Owning ball 4 removes the
// first and the diamond switch at 0 removes 18, which leaves 15, 23 and 27. Skins won by
// achievement (AV) don't count as video rows.
TEST_F(CurrencyShop, TheFreeListShowsEveryVideoRowButOwnedSkinsAndDiamondsWhileTheyAreOff) {
    Balances(55, 3, 1);
    save->UnlockBall(4);
    Steps(2);
    SetConfig(RemoteKey::ActiveDiamond, RemoteValue(0));
    PremiumShop::Open(ShopType::FREE, Currency::NONE);
    EXPECT_TRUE(shop->isFreeShop);
    EXPECT_EQ(ShownIds(), (std::vector<int>{15, 23, 27}));
    EXPECT_EQ(SpriteName(shop->sprCurrency.get()), "icon_gold");
    EXPECT_EQ(shop->lbCurrency->text, "55");
    EXPECT_EQ(shop->title->text, "FREE_ITEMS");

    SetConfig(RemoteKey::ActiveDiamond, RemoteValue(1));
    // Loading again without reopening is enough to pick up the new setting, and row 18 returns to
    // its catalogue place between 15 and 23.
    shop->LoadFreeShop();
    EXPECT_EQ(ShownIds(), (std::vector<int>{15, 18, 23, 27}));
}

TEST_F(CurrencyShop, AShortListIsCentredAndALongOneStartsAtItsFirstRow) {
    PremiumShop::Open(ShopType::NONE, Currency::GOLD);  // 4 rows: 860 of 1100
    EXPECT_EQ(shop->shopList->localPosition().y, 0);
    EXPECT_EQ(shop->shopList->sizeDelta.y, 860);
    // Rows are 215 apart, so four need 860. The first sits at (860 - 195) / 2 = 332.5 and the
    // fourth 645 lower, at -312.5.
    EXPECT_EQ(ShownRow(23)->transform().localPosition().y, (860 - 195) / 2.0f);
    EXPECT_EQ(ShownRow(26)->transform().localPosition().y, (860 - 195) / 2.0f - 3 * 215);

    for (int i = 0; i < 4; ++i) {
        // The copies get ids 100 to 103, so they stay distinct from row 26 and from each other.
        ShopItem extra = Row(26);
        extra.Id = 100 + i;
        GSetting::ListShopItem.push_back(extra);
    }
    shop->LoadShopByCurrency(Currency::GOLD);  // 8 rows: 1720
    // This is 550 - 860 = -310. The list's upper edge is then at -310 + 860 = 550, level with the
    // top of the 1100-tall viewport.
    EXPECT_EQ(shop->shopList->localPosition().y, 1100 / 2.0f - 1720 / 2.0f);
    EXPECT_EQ(shop->allShopItem.size(), 8u);
    EXPECT_EQ(ObjectPool::CountSpawned(&shop->shopPrefab->gameObject()), 8) << "the old rows went back";
}

TEST_F(CurrencyShop, APurchaseRefreshesTheWindowInPlace) {
    Balances(0, 10, 2);
    PremiumShop::Open(ShopType::NONE, Currency::GOLD);
    StepSeconds(0.3);
    // The ten diamonds are exactly the balance, so a price equal to it can be paid. The label has
    // to change within the press, as no frame is stepped before it is read.
    ShownRow(24)->btnPay->onClick.Invoke();  // 500 gold for 10 diamonds
    EXPECT_EQ(shop->lbCurrency->text, "500");

    // The free gold pack taken from the free list: the list is rebuilt and says so.
    PremiumShop::Open(ShopType::FREE, Currency::NONE);
    // This adds 100 to the 500 bought above. Rows are looked up afresh after a press because the
    // rebuild may show an item in a different row object.
    ShownRow(23)->btnPayADS->onClick.Invoke();
    EXPECT_EQ(save->Gold, 600);
    EXPECT_TRUE(Shown(ShownRow(23)->lbReceived));
    // A ball won from the free list leaves it at the rebuild.
    ShownRow(4)->btnPayADS->onClick.Invoke();
    Steps(2);
    EXPECT_EQ(ShownRow(4), nullptr);
    EXPECT_NE(ShownRow(15), nullptr);
}

TEST_F(CurrencyShop, ClosingHidesTheWindowAndGivesTheRowsBack) {
    PremiumShop::Open(ShopType::NONE, Currency::LIVE);
    StepSeconds(0.3);
    // Closing has two stages: the shop counts as closed and loses its rows at once, but the window
    // object is switched off only when the fade ends.
    shop->BtnCloseSub_Click();
    EXPECT_FALSE(shop->isOpen());
    EXPECT_TRUE(shop->allShopItem.empty());
    StepSeconds(0.3);
    EXPECT_FALSE(shop->window->gameObject().activeSelf());

    // Opened again at once after a close, it stays open when the old fade ends.
    PremiumShop::Open(ShopType::NONE, Currency::GOLD);
    // No frame runs between this close and the next opening, so the fade has not finished. The 0.5
    // s below outlasts it; if its end still took effect, it would switch off the reopened window.
    shop->btnCloseSub->onClick.Invoke();
    PremiumShop::Open(ShopType::NONE, Currency::GOLD);
    StepSeconds(0.5);
    EXPECT_TRUE(shop->window->gameObject().activeSelf());
}

TEST(ShopText, UpperCaseCoversTheGamesLanguages) {
    const std::pair<const char*, const char*> cases[] = {
        {"Lives", "LIVES"}, {"Жизни", "ЖИЗНИ"},   {"Mạng", "MẠNG"},       {"Vàng", "VÀNG"},
        {"đường", "ĐƯỜNG"}, {"ライフ", "ライフ"}, {"Schätze", "SCHÄTZE"}, {"\xff\x41", "\xff\x41"},
    };
    // Text without letter case comes back as it was, and so does the byte 0xFF, which is never
    // valid in UTF-8.
    for (const auto& [in, out] : cases) EXPECT_EQ(ToUpper(in), out) << in;
}

TEST_F(CurrencyShop, AShopTypeListsItsRowsAndOnlyTheFreeTypeRenamesTheTitle) {
    GSetting::ListShopItem.push_back(
        *ShopItem::FromRow({"50", "Free Gold", "GOLD", "50", "ADS", "1", "FREE"}));
    PremiumShop::Open(ShopType::NONE, Currency::GOLD);
    shop->LoadShopByType(ShopType::ROAD);
    EXPECT_EQ(ShownIds(), (std::vector<int>{13, 14, 15, 17}));
    EXPECT_EQ(shop->title->text, "GOLDS") << "the title of the form it was opened in";
    // This goes by the ShopType column, so only the added row 50 matches. Video rows such as 15 or
    // 23 belong to other types and appear in the free list of LoadFreeShop instead.
    shop->LoadShopByType(ShopType::FREE);
    EXPECT_EQ(ShownIds(), std::vector<int>{50});
    EXPECT_EQ(shop->title->text, "FREE_ITEMS");
}

}  // namespace
}  // namespace shop_test
