// The two older shop windows every scene keeps hidden, and the older row button's choice.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/GSetting.h"
#include "ui/FreeItemShop.h"
#include "ui/PurchaseShop.h"
#include "ui/ShopItemSelection.h"

namespace shop_test {
namespace {

class LegacyShops : public ShopWorld {
protected:
    LegacyShops() : ratio_(GSetting::WidthRatio), width_(GSetting::ScreenWidth) {}
    ~LegacyShops() override {
        GSetting::WidthRatio = ratio_;
        GSetting::ScreenWidth = width_;
    }
    static std::vector<engine::GameObject*> PurchaseRows() {
        return engine::GameObject::FindGameObjectsWithTag(PurchaseShop::kRowTag);
    }
    static engine::GameObject* PurchaseRow(int index) {
        for (engine::GameObject* go : PurchaseRows())
            if (go->name() == "shop_" + std::to_string(index)) return go;
        return nullptr;
    }

private:
    float ratio_, width_;
};

TEST_F(LegacyShops, BothWaitHiddenInTheSceneForAnOpeningThatNeverComes) {
    ASSERT_TRUE(FreeItemShop::Instance);
    ASSERT_TRUE(PurchaseShop::Instance);
    StepSeconds(1);
    EXPECT_FALSE(FreeItemShop::Instance->isShown());
    EXPECT_FALSE(PurchaseShop::Instance->isShown());
    EXPECT_TRUE(PurchaseRows().empty());
    EXPECT_EQ(FreeItemShop::Instance->processId, -1);
    EXPECT_EQ(PurchaseShop::Instance->processId, -1);
}

TEST_F(LegacyShops, TheFreeItemsWindowListsTheFreeRowsOnceAtTheWidthRatio) {
    GSetting::ListShopItem.push_back(
        *ShopItem::FromRow({"50", "Free Gold", "GOLD", "50", "ADS", "1", "FREE"}));
    GSetting::ListShopItem.push_back(
        *ShopItem::FromRow({"51", "Free Lives", "LIVE", "2", "ADS", "1", "FREE"}));
    GSetting::WidthRatio = 0.5f;  // rows 85 apart, list 170 tall
    FreeItemShop& w = *FreeItemShop::Instance;
    w.Init();
    w.Init();  // a second opening lists each row once
    StepSeconds(0.3);
    EXPECT_TRUE(w.isShown());
    ASSERT_EQ(w.allShopItem.size(), 2u);
    EXPECT_EQ(w.allShopItem[0]->itemInfor.Id, 50);
    EXPECT_EQ(w.allShopItem[1]->itemInfor.Id, 51);
    EXPECT_FLOAT_EQ(w.shopList->sizeDelta.y, 170);
    EXPECT_FLOAT_EQ(w.shopList->localPosition().y, 85 - 730);
    EXPECT_FLOAT_EQ(w.allShopItem[0]->transform().localPosition().y, 47.5f);
    EXPECT_FLOAT_EQ(w.allShopItem[1]->transform().localPosition().y, -37.5f);
    EXPECT_FLOAT_EQ(w.allShopItem[1]->transform().localScale().x, 0.5f);
    EXPECT_TRUE(w.allShopItem[0]->IsFreeShop);
    int shownRows = 0;
    for (engine::Transform* t : w.contentParent->children())
        if (t->gameObject().activeSelf()) ++shownRows;
    EXPECT_EQ(shownRows, 2);

    w.btnCloseSub->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_FALSE(w.isShown());
    EXPECT_TRUE(w.allShopItem.empty());
}

TEST_F(LegacyShops, ThePurchaseWindowListsTheWholeCatalogueUnderItsTitle) {
    struct Case {
        std::size_t rows;
        float height;
    };
    const std::vector<ShopItem> catalogue = GSetting::ListShopItem;
    ASSERT_EQ(catalogue.size(), 22u);
    const Case cases[] = {{22, 23 * 165 + 300}, {3, 1378}};  // a short list keeps the least height
    GSetting::ScreenWidth = 886;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        GSetting::ListShopItem.assign(catalogue.begin(), catalogue.begin() + static_cast<long>(c.rows));
        PurchaseShop& w = *PurchaseShop::Instance;
        w.Init();
        Steps(1);  // the rows of the last opening are gone at the frame's end
        ASSERT_EQ(PurchaseRows().size(), c.rows);
        auto* content = dynamic_cast<engine::gui::RectTransform*>(w.contentParent.get());
        EXPECT_FLOAT_EQ(content->sizeDelta.y, c.height);
        const float title = c.height / 2 - 150;
        EXPECT_FLOAT_EQ(w.title->localPosition().y, title);
        engine::GameObject* last = PurchaseRow(static_cast<int>(c.rows) - 1);
        ASSERT_NE(last, nullptr);
        EXPECT_FLOAT_EQ(last->transform().localPosition().y,
                        title - 165 * static_cast<float>(c.rows - 1) - 150);
        EXPECT_FLOAT_EQ(dynamic_cast<engine::gui::RectTransform&>(last->transform()).sizeDelta.x, 786);
    }
    // What a row shows: the name, a video button for video rows, a price for real-money rows.
    GSetting::ListShopItem = catalogue;
    PurchaseShop::Instance->Init();
    Steps(1);
    struct Row {
        int index;
        bool video, price;
        const char* label;
    };
    const Row rows[] = {{2, true, false, ""}, {10, false, true, "$0.99"}, {1, false, false, ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        engine::Transform& t = PurchaseRow(r.index)->transform();
        EXPECT_EQ(SpriteName(t.GetChild(0)->gameObject().GetComponent<engine::gui::Image>()), "diamond");
        EXPECT_EQ(t.GetChild(1)->gameObject().GetComponent<engine::gui::Text>()->text,
                  catalogue[static_cast<std::size_t>(r.index)].Name);
        EXPECT_EQ(t.GetChild(2)->gameObject().activeSelf(), r.video);
        EXPECT_EQ(t.GetChild(3)->gameObject().activeSelf(), r.price);
        if (r.price) {
            EXPECT_EQ(t.GetChild(3)->gameObject().GetComponentInChildren<engine::gui::Text>()->text, r.label);
        }
    }
    PurchaseShop::Instance->btnCloseSub->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_FALSE(PurchaseShop::Instance->isShown());
}

// A press on a row reads the catalogue row from the row's name; only video rows are chosen.
TEST_F(LegacyShops, ARowPressChoosesTheVideoRowItsNameGives) {
    PurchaseShop::Instance->Init();
    Steps(1);  // the rows' buttons are wired on their first frame
    struct Case {
        const char* name;
        int purchase, free;  // the windows' choices after the press
        bool logged;
    };
    const Case cases[] = {
        {"shop_2", 2, -1, false},  // a video row of the purchase window
        {"free_9", 2, 9, false},   // a video row of the free-items window
        {"shop_1", 2, 9, false},   // priced in gold: no choice
        {"shop_22", 2, 9, true},   // past the catalogue
        {"shop_-1", 2, 9, true},   // before it
        {"shop_7x", 2, 9, true},   // not a number
        {"ShopItem", 2, 9, true},  // no row name at all
        {"shop_7", 7, 9, false},   // the choice moves on
    };
    engine::GameObject* row = PurchaseRow(0);
    ASSERT_NE(row, nullptr);
    auto* button = row->GetComponent<ShopItemSelection>()->purchaseButton.get();
    ASSERT_NE(button, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        row->SetName(c.name);
        button->onClick.Invoke();
        EXPECT_EQ(PurchaseShop::Instance->processId, c.purchase);
        EXPECT_EQ(FreeItemShop::Instance->processId, c.free);
        EXPECT_EQ(log.Contains("names no catalogue row"), c.logged);
    }
}

}  // namespace
}  // namespace shop_test
