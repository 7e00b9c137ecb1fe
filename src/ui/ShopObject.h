#pragma once
// One row of the shop lists (the treasure tab and the currency popup shops): what the row
// gives and one pay button chosen by its price type. Rows are pooled copies of one template;
// the list sets itemInfor and calls Init on every reuse, and Init decides everything shown.

#include <string>

#include "data/ShopItem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"

class ShopObject : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Shop/ShopObject";

    ShopObject() = default;
    // A copy of the template starts unwired.
    ShopObject(const ShopObject& o) : Component(o) {}

    ShopItem itemInfor;  // set by the list before Init
    engine::Ref<engine::gui::Image> icon;
    engine::Ref<engine::gui::Text> earn, earnType;
    engine::Ref<engine::gui::Button> btnPayUSD, btnPayADS, btnPay;
    engine::Ref<engine::gui::Text> payADSValue;
    engine::Ref<engine::gui::Text> lbReceived;
    bool IsFreeShop = false;
    bool isLoaded = false;  // the buttons are wired (once per object)
    int flatEffectCount = 1;

    // Lays the row out for itemInfor; isFreeShop is kept for the lists that pass it.
    void Init(bool isFreeShop);
    // Pays the price in gold, diamonds or lives; a short balance opens that currency's shop.
    void BtnPay_Click();
    // Real money is shown only: the press sets up the fly-in and buys nothing.
    void BtnPayUSD_Click();
    void BtnPayADS_Click();
    // The fly-in's source, target and icon count for a grant of this row.
    void CheckFlatEffect();

    // The pack's rank among the treasure rows of its currency, up to this row (0 when none).
    int PackRank() const;

    static void RegisterPrefab();
    // The row template, its pool of 10 made once; nullptr (logged) without one.
    static ShopObject* PooledTemplate();

private:
    void FindChildren();
    void LayoutPayButton();
    void LayoutContent();
};
