#pragma once
// The sale window of the home: the pack of the sale on show (GSetting::saleItem), its old and
// new prices in dollars and the time left, counted down once a second; it closes by itself when
// the time is up. There is no store here: the buy button buys nothing and says so.
//
//   SaleShop::Open();   // the home's sale button

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "ui/SettingUI.h"

class SaleShop : public SettingUI {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Shop/SaleShop";
    // Set by the first window created; empty again once its scene is gone.
    static inline engine::Ref<SaleShop> Instance;

    SaleShop() = default;
    SaleShop(const SaleShop& o) : SettingUI(o) {}  // a copy starts unwired

    engine::Ref<engine::gui::Text> title, lbTimer, salePercent, earn, priceOld, priceNew;
    engine::Ref<engine::gui::Image> earnType;
    engine::Ref<engine::Transform> tranBonus, specialBonus, currencyBonus;
    engine::Ref<engine::gui::Button> btnBuyNow, btnCloseSub;
    float timer = 0;  // seconds since the countdown was last refreshed

    // Fills the window from the sale on show and opens it; logs and does nothing without one.
    void Init();
    // CLICK sound and the icon flight's set-up; nothing is charged or granted, the window stays
    // open and a notice tells the player that nothing can be bought here.
    void BtnBuyNow_Click();
    void BtnCloseSub_Click();
    // Hides the pack and closes (close button, back key, the countdown at zero).
    void CloseSale();
    // From Init until a close starts.
    bool isOpen() const { return open_; }

    // Opens the window of the current scene, or logs that there is none.
    static void Open();
    // Makes the window on its own canvas of the current scene (below the currency shop) and
    // fills the links that lead to it.
    static void AddToScene();
    static void RegisterPrefab();

protected:
    // When created: becomes Instance while none is alive, sets the window up, finds its parts,
    // wires the buttons and keeps the window's own backdrop out of the fade.
    void Awake() override;
    // The countdown, while the timer shows and a sale is on show.
    void Update() override;

private:
    void FindParts();
    void LayOutPack();
    void ShowTimeLeft();

    engine::Ref<engine::Transform> item_;  // "Board/Item": the pack
    bool open_ = false;
};
