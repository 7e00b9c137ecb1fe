// The currency shop on a whole launch: the header's buttons open it over the home screen, its
// rows take real taps, and the close button and the back key put it away.
#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "home/HomeFixture.h"
#include "ui/BallShopObject.h"
#include "ui/PremiumShop.h"
#include "ui/ShopManager.h"
#include "ui/ShopObject.h"

namespace shop_test {
namespace {

using ShopLaunch = hometest::HomeFlow;

TEST_F(ShopLaunch, HeaderButtonsOpenTheShopOverTheHomeAndItsRowsTakeTaps) {
    LaunchHome();
    ASSERT_TRUE(PremiumShop::Instance) << "the home scene has its currency shop";
    PlayerData& save = *PlayerData::Instance;
    save.SetIntValue("PlayerGold", 0);
    save.SetIntValue("PlayerLive", 1);

    TapButton(*UISupport::Instance->btnMoreLive);
    Run(0.5);
    PremiumShop& shop = *PremiumShop::Instance;
    ASSERT_TRUE(shop.isOpen());
    EXPECT_EQ(shop.currCurrency, Currency::LIVE);
    ASSERT_FALSE(shop.allShopItem.empty());
    // The first lives pack is free for a video; the scene's ads switch decides how it pays.
    ShopObject* free = shop.allShopItem.front().get();
    ASSERT_EQ(free->itemInfor.PriceType, Currency::ADS);
    const int before = save.Live;
    TapButton(*free->btnPayADS);
    Run(8);  // a video, when one shows, ends by the stand-in's script
    EXPECT_GT(save.Live, before) << "the tap on the row reached its button";
    EXPECT_EQ(shop.lbCurrency->text, std::to_string(save.Live));

    TapButton(*shop.btnCloseSub);
    Run(0.5);
    EXPECT_FALSE(shop.isOpen());
    EXPECT_FALSE(shop.window->gameObject().activeSelf());

    TapButton(*UISupport::Instance->btnMoreGold);
    Run(0.5);
    EXPECT_TRUE(shop.isOpen());
    EXPECT_EQ(shop.currCurrency, Currency::GOLD);
    Back();
    Run(0.5);
    EXPECT_FALSE(shop.isOpen()) << "the back key closes the shop";
    EXPECT_TRUE(HomeController::Present());
    EXPECT_FALSE(UISupport::Instance->isPausePopupShow) << "and does nothing more";
    Back();
    Run(0.5);
    EXPECT_TRUE(UISupport::Instance->isPausePopupShow) << "a closed shop leaves the key to the quit dialog";
}

}  // namespace
}  // namespace shop_test

namespace shop_test {
namespace {

TEST_F(ShopLaunch, TheHomesShopTabShowsTheTreasureThenTheBallsByTaps) {
    LaunchHome();
    HomeController& home = *HomeController::Instance;
    TapButton(*home.btnShop);
    Run(1);
    ASSERT_TRUE(ShopManager::Instance);
    ShopManager& shop = *ShopManager::Instance;
    EXPECT_EQ(shop.CenterTab(), ShopType::TREASURE);
    EXPECT_FALSE(shop.allShopItem.empty());
    EXPECT_TRUE(ShopManager::TreasureTabShown());

    TapButton(*shop.btnBall);
    Run(0.5);
    ASSERT_EQ(shop.CenterTab(), ShopType::BALL);
    ASSERT_GE(shop.allBallItem.size(), 2u);
    BallShopObject& second = *shop.allBallItem[1];
    TapButton(*second.btnSelect);
    EXPECT_EQ(shop.selectedBallId, second.itemId) << "a tap on a tile shows that ball";

    TapButton(*home.btnHome);
    Run(1);
    EXPECT_FALSE(ShopManager::TreasureTabShown()) << "the shop panel left the middle";
}

}  // namespace
}  // namespace shop_test
