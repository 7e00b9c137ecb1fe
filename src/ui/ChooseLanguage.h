#pragma once
// The language list popup of the settings panel: the ten offered languages, the saved one
// highlighted; choosing one applies it at once and the list stays open.

#include <vector>

#include "data/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "ui/PopupUI.h"

class ChooseLanguage : public PopupUI {
public:
    engine::Ref<engine::Transform> container;  // "Container" of the window
    engine::Ref<engine::gui::Button> btnCloseSub;
    std::vector<engine::Ref<engine::gui::Button>> listLanguage;
    std::vector<Language> languages;
    engine::Color colorEnable = engine::Color::White();
    engine::Color colorDisable{1, 1, 1, 130.0f / 255};
    engine::Ref<engine::Transform> parent;  // the container's "Flags"
    engine::Ref<engine::GameObject> item;   // the container's "Item": the template item

    // Called by the popup factory on a fresh copy.
    void Init();
    static std::vector<Language> GetAvailable();
    void Load();
    void SelectLanguage(Language language);
    engine::Routine animationIn(float timer);
    engine::Routine animationOut(float timer);
    void BtnCloseSub_Click();

    static void RegisterPrefab();
};
