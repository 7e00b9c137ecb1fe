// The shop's windows on three phone shapes: every button shown (outside the scrolling lists,
// whose rows may lie below the fold) is big enough to hit and lies on the screen, and every
// text is readable.
#include <gtest/gtest.h>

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
    // Checks the buttons and texts shown under root; lists too when withLists.
    int Check(engine::GameObject& root, const char* what, bool withLists) {
        int shown = 0;
        for (auto size :
             {engine::Vector2{1080, 1920}, engine::Vector2{1080, 2340}, engine::Vector2{1536, 2048}}) {
            engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
            engine::gui::Canvas::ForceUpdateCanvases();
            const float unit = size.y / 1920;
            shown = 0;
            for (auto* b : root.GetComponentsInChildren<engine::gui::Button>()) {
                if (!withLists && InList(b->transform())) continue;
                engine::Vector2 c[4];
                static_cast<engine::gui::RectTransform&>(b->transform()).GetWorldCorners(c);
                const std::string where = std::string(what) + " " + b->name() + " on " +
                                          std::to_string(static_cast<int>(size.x)) + "x" +
                                          std::to_string(static_cast<int>(size.y));
                EXPECT_GE(c[2].y - c[0].y, 120 * unit - 0.01f) << where;
                EXPECT_GE(c[0].x, -0.5f) << where;
                EXPECT_LE(c[2].x, size.x + 0.5f) << where;
                EXPECT_GE(c[0].y, -0.5f) << where;
                EXPECT_LE(c[2].y, size.y + 0.5f) << where;
                ++shown;
            }
            for (auto* t : root.GetComponentsInChildren<engine::gui::Text>())
                EXPECT_GE(t->fontSize, 40) << what << " " << t->name();
        }
        engine::Screen::SetSize(1080, 1920);
        return shown;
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
