#pragma once
// A second settings window with its own menu (sound, music, remove ads, language, help,
// credits). The home scene holds it hidden; no screen opens it.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "ui/SettingUI.h"

class Setting : public SettingUI {
public:
    static inline engine::Ref<Setting> Instance;

    engine::Ref<engine::Transform> btnParent;  // "2.Menu"
    engine::Ref<engine::gui::Button> btnSound, btnMusic, btnRemoveADS, btnLanguage, btnHelp, btnCredit;

    Setting() {
        moveTime = 0.2f;
        hasBtnClose = true;
    }

    // Shows the window with every row read from the save.
    void Init();
    void LoadSoundSetting();
    void LoadMusicSetting();
    void LoadADSSetting();
    void LoadLanguageSetting();

    void BtnSound_Click();
    void BtnMusic_Click();
    void BtnRemoveADS_Click();
    void BtnLanguage_Click();
    void BtnHelp_Click() {}
    void BtnCredit_Click() {}

    // The language row's text: the two Chinese scripts by their full names, else the name.
    static std::string LanguageLabel(int language);
    // The hidden window under parent (the home scene's canvas).
    static Setting& Build(engine::GameObject& parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Wire(engine::Ref<engine::gui::Button>& button, const char* child, void (Setting::*handler)());
};
