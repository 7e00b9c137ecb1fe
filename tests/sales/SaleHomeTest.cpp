// A returning player's launch with a sale running: the home shows its button, a tap opens the
// sale window with the pack and the time left, and the back key closes it without asking to quit.
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "home/HomeFixture.h"
#include "ui/SaleShop.h"

namespace hometest {
namespace {

class SaleAtHome : public HomeFlow {
protected:
    void TearDown() override {
        GSetting::ListGlobalSale.clear();
        GSetting::ListSpecialOffer.clear();
        GSetting::saleItem.reset();
        HomeFlow::TearDown();
    }
};

TEST_F(SaleAtHome, TheSaleButtonOpensThePackAndTheBackKeyClosesIt) {
    LaunchHome();
    const double now = PlayerData::Now();
    GlobalSaleItem sale;
    sale.PackName = "spring";
    sale.SalePercent = 60;
    sale.PriceOld = 9.99f;
    sale.PriceNew = 3.99f;
    sale.EarnType = Currency::GOLD;
    sale.Earn = 2500;
    sale.BonusType = Currency::DIAMOND;
    sale.Bonus = 30;
    sale.StartTime = now - 60;
    sale.EndTime = now + 3725;
    GSetting::ListGlobalSale = {sale};
    HomeController::Instance->LoadSale();
    ASSERT_TRUE(GSetting::saleItem);
    EXPECT_DOUBLE_EQ(GSetting::saleItem->EndCheck, now + 3725);
    ASSERT_TRUE(HomeController::Instance->btnSale->gameObject().activeInHierarchy());

    TapButton(*HomeController::Instance->btnSale);
    Run(0.5);
    SaleShop* shop = SaleShop::Instance.get();
    ASSERT_TRUE(shop && shop->isOpen()) << "the tap opens the sale window";
    EXPECT_EQ(shop->earn->text, "2500");
    EXPECT_EQ(shop->priceNew->text, "$3.99");
    EXPECT_TRUE(shop->currencyBonus->gameObject().activeInHierarchy());
    EXPECT_EQ(shop->lbTimer->text, "01 : 02 : 04");

    const std::size_t popups = PopupCount();
    Back();
    Run(0.5);
    EXPECT_FALSE(shop->isOpen());
    EXPECT_FALSE(shop->window->gameObject().activeSelf());
    EXPECT_EQ(PopupCount(), popups) << "no quit dialog in the same press";
    EXPECT_TRUE(HomeController::Instance->btnSale->gameObject().activeInHierarchy()) << "the sale runs on";
}

}  // namespace
}  // namespace hometest
