// The shop's windows on three phone shapes: every button shown (outside the scrolling lists,
// whose rows may lie below the fold) is big enough to hit and lies on the screen, and every
// text is readable.
#include <gtest/gtest.h>

#include "PhoneLayout.h"
#include "ShopFixture.h"
#include "ui/BallShopObject.h"
#include "ui/RoadShopObject.h"
#include "ui/ShopManager.h"
#include "ui/UIBuild.h"

namespace shop_test {
namespace {

class ShopLayout : public ShopWorld {
protected:
    static bool InList(const engine::Transform& t) {
        for (const engine::Transform* p = t.parent(); p; p = p->parent())
            if (p->name() == "Viewport") return true;
        return false;
    }
    // Lists too when withLists.
    int Check(engine::GameObject& root, const char* what, bool withLists) {
        return layout_test::CheckPhoneLayout(
            root, what, [withLists](const engine::Transform& t) { return !withLists && InList(t); });
    }
};

TEST_F(ShopLayout, TheCurrencyShopFitsWithItsRows) {
    PremiumShop::Open(ShopType::NONE, Currency::GOLD);  // four rows: all in view
    StepSeconds(0.3);
    EXPECT_EQ(Check(shop->gameObject(), "gold shop", true), 5) << "close and one button a row";
}

TEST_F(ShopLayout, EveryShopTabFits) {
    save->UnlockBall(1);
    save->SetCurrBall(1);
    auto& panel = UIBuild::Stretch(*canvas, "Shop");
    ShopManager& m = ShopManager::BuildPanel(panel.gameObject());
    Steps(1);
    EXPECT_GE(Check(m.gameObject(), "treasure tab", false), 4) << "three tabs and VIP";
    m.btnBall->onClick.Invoke();
    StepSeconds(0.4);
    m.allBallItem[1]->btnSelect->onClick.Invoke();  // a ball for gold: the unlock button
    EXPECT_GE(Check(m.gameObject(), "ball tab", false), 9);
    m.btnRoad->onClick.Invoke();
    StepSeconds(0.4);
    m.allRoadItem[1]->btnSelect->onClick.Invoke();  // a road for gold
    EXPECT_GE(Check(m.gameObject(), "road tab", false), 4);
}

}  // namespace
}  // namespace shop_test
