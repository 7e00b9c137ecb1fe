// The ad-removal popup: made by the factory on the home only, showing the catalogue's price;
// its buy button buys nothing and says so; its close button takes it away.
#include <gtest/gtest.h>

#include "PhoneLayout.h"
#include "SalesFixture.h"
#include "ui/NoticeMessage.h"
#include "ui/RemoveADS.h"

namespace sales_test {
namespace {

class RemoveAds : public SaleWorld {
protected:
    // The instance is cleared first, so a popup left by an earlier call cannot pass for a new one:
    // when the factory makes nothing, the result is null. The 0.4 s lets the slide-in end before a
    // test reads positions.
    RemoveADS* Open() {
        RemoveADS::instance = nullptr;
        ui->ShowPopup(UISupport::POPUP_REMOVE_ADS, 0);
        StepSeconds(0.4);
        return RemoveADS::instance.get();
    }
    static std::string PriceText(RemoveADS& popup) { return TextAt(popup.window.get(), "3.Price"); }
};

TEST_F(RemoveAds, ShowsTheCataloguePriceAndBuysNothing) {
    // The popup takes its price from this row, which earns NOADS and is priced in USD: 2.99 shows
    // as $2.99. The other test leaves the list empty, and the price object is then inactive.
    ShopItem noAds;
    noAds.Id = 33;
    noAds.Name = "No Ads";
    noAds.EarnType = Currency::NOADS;
    noAds.Earn = 1;
    noAds.PriceType = Currency::USD;
    noAds.Price = 2.99f;
    GSetting::ListShopItem = {noAds};
    Balances(50, 2, 3);
    GSetting::IsActiveAds = true;

    RemoveADS* popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(PriceText(*popup), "$2.99");
    EXPECT_EQ(popup->window->localPosition(), (engine::Vector3{0, 0, 0})) << "slid in";
    EXPECT_EQ(layout_test::CheckPhoneLayout(popup->gameObject(), "remove ads"), 2) << "buy and close";
    ASSERT_TRUE(popup->btnBuyNow);
    popup->btnBuyNow->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_TRUE(GSetting::IsActiveAds) << "ads stay on";
    EXPECT_EQ(save->Gold, 50);
    EXPECT_EQ(save->Diamond, 2);
    EXPECT_TRUE(log.Contains("RemoveADS: no store purchase here"));
    ASSERT_TRUE(NoticeMessage::instance);
    EXPECT_EQ(NoticeMessage::instance->messageId, NoticeMessageId::NOT_AVAIABLE);
    EXPECT_EQ(PopupCount(), 2u) << "the popup stays under the notice";

    // Notice and popup are closed in turn, and half a second covers their way out: the count falls
    // from 2 to 0.
    NoticeMessage::instance->BtnCloseSub_Click();
    popup->btnClose->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_EQ(PopupCount(), 0u) << "destroyed on closing";
}

TEST_F(RemoveAds, WithoutACatalogueRowThePriceIsHiddenAndOutsideTheHomeNothingOpens) {
    RemoveADS* popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->window->Find("3.Price")->gameObject().activeSelf());
    popup->btnClose->onClick.Invoke();
    StepSeconds(0.5);

    // The first popup is already closed here and Open clears the instance again, so the null below
    // means that no popup was made.
    engine::Destroy(HomeController::Instance->gameObject());  // the home screen goes
    Steps(1);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(PopupCount(), 0u);
}

}  // namespace
}  // namespace sales_test
