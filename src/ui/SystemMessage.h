#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "ui/PopupUI.h"

// A message the player can copy to the clipboard.
class SystemMessage : public PopupUI {
public:
    static inline engine::Ref<SystemMessage> instance;
    engine::Ref<engine::gui::Text> lbMessage;
    engine::Ref<engine::gui::Button> btnCopy, btnCloseSub;

    SystemMessage() { hasBtnClose = false; }  // "BtnClose" runs the popup's own handler
    void Init(const std::string& message);
    void ShowMessage(const std::string& mess);
    void BtnCloseSub_Click();
    void BtnCopy_Click();

    static void RegisterPrefab();
};
