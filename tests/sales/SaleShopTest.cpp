// The sale window: what it shows of each kind of pack, its countdown and closing by itself when
// the time is up, the buy button that buys nothing, and the ways it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "PhoneLayout.h"
#include "SalesFixture.h"
#include "engine/sdk/Analytics.h"
#include "ui/NoticeMessage.h"

namespace sales_test {
namespace {

using SaleWindow = SaleWorld;

// One window serves all the rows: a pack is put on show, laid out by Init, checked and closed
// again. Rows with and without a bonus are mixed, so a box or scale left over from the row before
// makes the next one fail.
TEST_F(SaleWindow, EachKindOfPackIsLaidOutWithItsBonus) {
    struct Case {
        const char* what;
        Currency earnType;
        Currency bonusType;
        const char* icon;  // the main icon
        engine::Vector3 iconAt;
        float iconScale;
        const char* amount;  // the main amount's text
        float amountScale;
        engine::Vector3 amountAt;
        const char* bonusBox;  // "" no bonus box, "Special" or "Currency"
        const char* bonusIcon;
    };
    // Without a bonus, icon and amount stand side by side at x -115 and 115, the icon at scale
    // 1.05. With one they are stacked at x -135, y 30 and -70, the icon at 0.9. VIP alone keeps
    // the side-by-side amount but moves its icon to -155 at 0.7. The amount is scaled 1.3 when it
    // is a number and 1 when a label such as LIVE24H or VipDes stands in its place.
    const Case cases[] = {
        {"gold alone",
         Currency::GOLD,
         Currency::NONE,
         "icon_gold_x3",
         {-115, 0, 0},
         1.05f,
         "5000",
         1.3f,
         {115, 0, 0},
         "",
         ""},
        {"gold and diamonds",
         Currency::GOLD,
         Currency::DIAMOND,
         "icon_gold_x3",
         {-135, 30, 0},
         0.9f,
         "5000",
         1.3f,
         {-135, -70, 0},
         "Currency",
         "icon_diamond"},
        {"diamonds and a road",
         Currency::DIAMOND,
         Currency::ROAD,
         "icon_diamond_x4",
         {-135, 30, 0},
         0.9f,
         "5000",
         1.3f,
         {-135, -70, 0},
         "Special",
         "icon_earn_road"},
        {"lives and a ball",
         Currency::LIVE,
         Currency::BALL,
         "icon_live_x3",
         {-135, 30, 0},
         0.9f,
         "5000",
         1.3f,
         {-135, -70, 0},
         "Special",
         "icon_earn_ball"},
        {"a song bonus",
         Currency::GOLD,
         Currency::SONG,
         "icon_gold_x3",
         {-135, 30, 0},
         0.9f,
         "5000",
         1.3f,
         {-135, -70, 0},
         "Special",
         "icon_earn_song"},
        {"unlimited lives and lives",
         Currency::LIVE24H,
         Currency::LIVE,
         "24H",
         {-135, 30, 0},
         0.9f,
         "LIVE24H",
         1,
         {-135, -70, 0},
         "Currency",
         "icon_live"},
        {"a road pack has no big icon",
         Currency::ROAD,
         Currency::NONE,
         "<none>",
         {-115, 0, 0},
         1.05f,
         "5000",
         1.3f,
         {115, 0, 0},
         "",
         ""},
        {"vip alone",
         Currency::VIP,
         Currency::NONE,
         "VIP",
         {-155, 0, 0},
         0.7f,
         "VipDes",
         1,
         {115, 0, 0},
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earn and bonus stay at 5000 and 40 for all rows, so a different amount text can come
        // from the kind of pack alone.
        ShowSale(c.earnType, 5000, c.bonusType, 40, 3600);
        shop->Init();
        ASSERT_TRUE(shop->isOpen());
        EXPECT_EQ(SpriteName(shop->earnType.get()), c.icon);
        EXPECT_EQ(shop->earnType->transform().localPosition(), c.iconAt);
        EXPECT_FLOAT_EQ(shop->earnType->transform().localScale().x, c.iconScale);
        EXPECT_EQ(shop->earn->text, c.amount);
        EXPECT_FLOAT_EQ(shop->earn->transform().localScale().x, c.amountScale);
        EXPECT_EQ(shop->earn->transform().localPosition(), c.amountAt);
        // An empty bonusBox has 0 as its first character, which asks for the whole bonus area to
        // be hidden. Otherwise exactly one of the two boxes below has to be active.
        EXPECT_EQ(Shown(shop->tranBonus.get()), *c.bonusBox != 0);
        EXPECT_EQ(Shown(shop->specialBonus.get()), std::string(c.bonusBox) == "Special");
        EXPECT_EQ(Shown(shop->currencyBonus.get()), std::string(c.bonusBox) == "Currency");
        if (std::string(c.bonusBox) == "Currency") {
            EXPECT_EQ(SpriteAt(shop->currencyBonus.get(), "Icon"), c.bonusIcon);
            EXPECT_EQ(TextAt(shop->currencyBonus.get(), "Lb"), "40");
        } else if (*c.bonusBox) {
            EXPECT_EQ(SpriteAt(shop->specialBonus.get(), "Icon"), c.bonusIcon);
        }
        EXPECT_EQ(shop->salePercent->text, "50%");
        EXPECT_EQ(shop->priceOld->text, "$9.99");
        EXPECT_EQ(shop->priceNew->text, "$4.99");
        // The closing fade ends within 0.3 s, so the next row's Init starts from a hidden window.
        shop->BtnCloseSub_Click();
        StepSeconds(0.3);
    }
}

TEST_F(SaleWindow, TheTitleFollowsTheKindOfSale) {
    ShowSale(Currency::GOLD, 100, Currency::NONE, 0, 3600, SaleType::SPECIAL_OFFER);
    shop->Init();
    EXPECT_EQ(shop->title->text, "SPECIAL_OFFERS");
    shop->CloseSale();
    StepSeconds(0.3);
    // The same window is opened a second time, so the changed title shows that Init takes it from
    // the current GSetting::saleType and keeps nothing from the first opening.
    ShowSale(Currency::GOLD, 100, Currency::NONE, 0, 3600, SaleType::GLOBAL_SALE);
    shop->Init();
    EXPECT_EQ(shop->title->text, "GLOBAL_SALES");
}

TEST_F(SaleWindow, TheCountdownTicksEachSecondAndClosesTheWindowWhenTheTimeIsUp) {
    // The label is refreshed once a second, not each frame. At 0.9 s there are 1.6 s left, yet it
    // still reads 02; the tick at about 1 s finds 1.5 s and writes 01. At 1.9 s the window is
    // still open, and the tick at about 2 s closes it. Starting from 2.5 keeps the ticks half a
    // second away from a change of digit, so small frame errors do not matter.
    ShowSale(Currency::GOLD, 100, Currency::NONE, 0, 2.5);
    shop->Init();
    EXPECT_EQ(shop->lbTimer->text, "00 : 00 : 02") << "the time left shows at once";
    StepSeconds(0.9);
    EXPECT_EQ(shop->lbTimer->text, "00 : 00 : 02");
    StepSeconds(0.2);
    EXPECT_EQ(shop->lbTimer->text, "00 : 00 : 01");
    StepSeconds(0.8);
    EXPECT_TRUE(shop->isOpen());
    StepSeconds(0.2);  // 0.5 s left reads as 00 : 00 : 00
    EXPECT_FALSE(shop->isOpen());
    EXPECT_FALSE(Shown(shop->lbTimer));
    EXPECT_FALSE(Shown(shop->earnType)) << "the pack is hidden at once";
    EXPECT_TRUE(log.Contains("SaleShop: time is up"));
    StepSeconds(0.3);
    EXPECT_FALSE(shop->window->gameObject().activeSelf());

    // The next sale opens with its timer running again.
    ShowSale(Currency::GOLD, 100, Currency::NONE, 0, 90061);
    shop->Init();
    EXPECT_TRUE(Shown(shop->lbTimer));
    // 90061 s is a day, an hour, a minute and a second. The label has no place for days, so 25
    // hours read as 01.
    EXPECT_EQ(shop->lbTimer->text, "01 : 01 : 01");
    StepSeconds(0.3);
    EXPECT_TRUE(shop->isOpen());
    EXPECT_FLOAT_EQ(shop->priceNew->color.a, 1) << "faded in";
}

TEST_F(SaleWindow, ASaleAlreadyOverOrNoSaleDoesNotOpen) {
    SaleShop::Open();  // nothing on show
    EXPECT_FALSE(shop->isOpen());
    EXPECT_TRUE(log.Contains("SaleShop: no sale on show"));
    // This sale exists but ended a second ago. Open has to refuse it by its end time, and without
    // activating the window even for a moment that a player could see.
    ShowSale(Currency::GOLD, 100, Currency::NONE, 0, -1);
    SaleShop::Open();
    EXPECT_FALSE(shop->isOpen());
    EXPECT_FALSE(shop->window->gameObject().activeSelf());
    ShowSale(Currency::GOLD, 100, Currency::NONE, 0, 60);
    SaleShop::Open();
    EXPECT_TRUE(shop->isOpen()) << "the home's sale button opens the window";
}

TEST_F(SaleWindow, BuyingChargesNothingGrantsNothingAndSaysSo) {
    auto analytics = std::make_shared<engine::sdk::RecordingSink>();
    engine::sdk::ScopedAnalyticsSink sink(analytics);
    Balances(120, 7, 4);
    ShowSale(Currency::GOLD, 5000, Currency::ROAD, 3, 3600);
    shop->Init();
    StepSeconds(0.3);
    // Counted before the press, so that the notice shows up as exactly one more popup.
    const std::size_t popups = PopupCount();
    shop->btnBuyNow->onClick.Invoke();
    // Two seconds leave time for a reward to fly in and be added, so the checks below would catch
    // a late grant as well as one made at the press.
    Watch(2.0);
    EXPECT_EQ(save->Gold, 120);
    EXPECT_EQ(save->Diamond, 7);
    EXPECT_EQ(save->Live, 4);
    // The store is checked beside the value in memory, since a grant could reach either one.
    EXPECT_EQ(Stored("PlayerGold"), 120);
    // For a ROAD bonus the 3 is looked up as a road id, not as an amount, hence the search in the
    // list of unlocked roads.
    EXPECT_EQ(std::count(save->UnlockedRoad.begin(), save->UnlockedRoad.end(), 3), 0) << "no road either";
    EXPECT_TRUE(flown.empty()) << "no icon flies";
    EXPECT_EQ(ui->flatEffectCount, 3);
    EXPECT_TRUE(shop->isOpen()) << "the window stays open";
    EXPECT_TRUE(log.Contains("pack is not bought"));
    ASSERT_EQ(PopupCount(), popups + 1) << "a notice tells the player";
    ASSERT_TRUE(NoticeMessage::instance);
    EXPECT_EQ(NoticeMessage::instance->messageId, NoticeMessageId::NOT_AVAIABLE);
    bool clicked = false;
    // The name is compared first, so params.back() is read for button_click events alone; these
    // must carry at least one parameter, with the button's name as the last.
    for (const auto& e : analytics->events)
        if (e.name == "button_click" &&
            e.params.back() == engine::sdk::AnalyticsParam{"name", std::string("sale_buy_now")})
            clicked = true;
    EXPECT_TRUE(clicked);
}

TEST_F(SaleWindow, TheBackKeyClosesTheWindowBeforeTheQuitDialog) {
    ShowSale(Currency::GOLD, 100, Currency::DIAMOND, 5, 3600);
    shop->Init();
    StepSeconds(0.3);
    ASSERT_TRUE(shop->isOpen());
    // Back queues one Escape and runs one frame. The window has to use up that press, or the quit
    // dialog would open together with the closing.
    Back();
    EXPECT_FALSE(shop->isOpen());
    StepSeconds(0.3);
    EXPECT_FALSE(shop->window->gameObject().activeSelf());
    EXPECT_EQ(PopupCount(), 0u) << "no quit dialog in the same press";
    Back();
    Steps(1);
    EXPECT_EQ(PopupCount(), 1u) << "the next press asks to quit";
}

TEST_F(SaleWindow, TheCloseButtonHidesThePackAndFadesTheWindowOut) {
    ShowSale(Currency::GOLD, 100, Currency::NONE, 0, 3600);
    shop->Init();
    StepSeconds(0.3);
    shop->btnCloseSub->onClick.Invoke();
    // Closing happens in two stages: isOpen turns false and the pack disappears at the press,
    // while the window object stays active until its fade ends, between 0.1 and 0.3 s later.
    EXPECT_FALSE(shop->isOpen());
    EXPECT_FALSE(Shown(shop->earn));
    StepSeconds(0.1);
    EXPECT_TRUE(shop->window->gameObject().activeSelf()) << "still fading";
    StepSeconds(0.2);
    EXPECT_FALSE(shop->window->gameObject().activeSelf());
    StepSeconds(1.5);
    EXPECT_FALSE(log.Contains("SaleShop: time is up")) << "a hidden window counts nothing down";
}

TEST_F(SaleWindow, FitsEveryPhoneShape) {
    // A VIP pack with a gold bonus fills the window with both a label and a bonus box, and 0.3 s
    // lets the fade-in end before the layout is measured.
    ShowSale(Currency::VIP, 1, Currency::GOLD, 500, 3600);
    shop->Init();
    StepSeconds(0.3);
    EXPECT_EQ(layout_test::CheckPhoneLayout(shop->gameObject(), "sale window"), 2) << "buy and close";
}

}  // namespace
}  // namespace sales_test
