#pragma once

#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "ui/PopupUI.h"

// Offers the removal of advertisements for real money. There is no store here: the buy button
// buys nothing and says so.
class RemoveADS : public PopupUI {
public:
    static inline engine::Ref<RemoveADS> instance;
    engine::Ref<engine::gui::Button> btnBuyNow;

    RemoveADS() {
        hasBtnClose = true;
        destroyOnClose = true;
        moveTime = 0.3f;
        moveY = 820;
    }
    // Wires the buy button, shows the price of the catalogue's ad-removal row (when it has one)
    // and slides the popup in.
    void Init();
    // Nothing is charged or granted; a notice tells the player that nothing can be bought here.
    void BtnBuyNow_Click();

    static void RegisterPrefab();
};
