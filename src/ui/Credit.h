#pragma once
// The credits page with the version: a tap anywhere closes it. It carries the same two hidden
// tap counters as the settings panel.

#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "ui/PopupUI.h"

class Credit : public PopupUI {
public:
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::gui::Button> btnCloseSub;  // the window's own button
    engine::Ref<engine::gui::Text> lbVersion;
    engine::Ref<engine::gui::Button> btnShowFirebaseId;
    int countShowFirebaseId = 0;
    engine::Ref<engine::gui::Button> btnSwitchContentMode;
    int countSwitchContentMode = 0;

    // Called by the popup factory on a fresh copy.
    void Init();
    void BtnCloseSub_Click();
    void BtnShowFirebaseId_Click();
    void BtnSwitchContentMode_Click();
    static bool SwitchContentMode();
    engine::Routine animationIn(float timer);
    engine::Routine animationOut(float timer);

    static void RegisterPrefab();

protected:
    // When the copy is made: the two hidden buttons are wired.
    void Awake() override;
};
