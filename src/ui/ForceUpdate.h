#pragma once

#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "ui/PopupUI.h"

// Asks the player to update; the configuration decides whether it can be closed.
class ForceUpdate : public PopupUI {
public:
    static inline engine::Ref<ForceUpdate> instance;
    engine::Ref<engine::gui::Button> btnUpdate, btnCloseSub;
    engine::Ref<engine::gui::Text> lbMessage;

    ForceUpdate() { hasBtnClose = false; }  // "BtnClose" runs the popup's own handler
    void Init();
    void BtnUpdate_Click();
    void BtnCloseSub_Click();
    static std::string GetAppUrl();

    static void RegisterPrefab();
};
