#pragma once
// The settings panel of the home screen: sound, music and vibration switches, the language
// list, the store, privacy and credits pages, the version, developer buttons (hidden in a
// release build) and two hidden tap counters.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"

class SettingManager : public engine::Component {
public:
    // Set when the panel wakes, only while empty.
    static inline engine::Ref<SettingManager> Instance;
    // The publisher's web site; the privacy page is its "/privacy-policy/".
    static inline std::string publisherSite = "https://studio.example.invalid";

    engine::Ref<engine::gui::Button> btnSound, btnMusic, btnVibrate, btnLanguage, btnRate, btnPolicy,
        btnCredit;
    engine::Ref<engine::gui::Text> lbSound, lbMusic, lbVibrate, lbLanguage, lbVersion, lbRate, lbGodMode;
    std::vector<engine::Ref<engine::gui::Button>> btnChooseLanguage;  // in-panel list: button i, language i
    engine::Ref<engine::gui::Button> btnCloseLanguage;
    engine::Ref<engine::gui::Button> btnShowAds, btnSelect, btnGodMode, btnRemoveNoteEvent;
    engine::Ref<engine::gui::Button> btnShowFirebaseId;
    int countShowFirebaseId = 0;
    engine::Ref<engine::gui::Button> btnSwitchContentMode;
    int countSwitchContentMode = 0;

    // Every label, icon and the in-panel language list from the save.
    void LoadData();

    void BtnSound_Click();
    void BtnMusic_Click();
    void BtnVibrate_Click();
    void BtnGodMode_Click();
    void BtnShowAds_Click();
    void BtnSelect_Click();
    void BtnLanguage_Click();
    void BtnChooseLanguage_Click(int btnId);
    void BtnRate_Click();
    void BtnPolicy_Click();
    void BtnCredit_Click();
    void BtnShowFirebaseId_Click();
    void BtnSwitchContentMode_Click();
    void BtnRemoveNoteEvent_Click();

    // Reads the stored "songconfig.csv" into the catalogue and lays the list out again. A file
    // that cannot be read leaves the catalogue as it was (logged) and returns false.
    static bool SwitchContentMode();
    // The sixth tap of a hidden counter acts and starts over; count is the taps before this one.
    static bool CountTap(int& count);
    static std::string PolicyUrl();
    // Applies a language: saved, the table rebuilt, every text on screen told.
    static void ApplyLanguage(int language);

protected:
    // When created: becomes Instance while none is alive.
    void Awake() override;
    // First frame: listeners, release hiding, version, row layout, rate row, labels.
    void Start() override;

private:
    void Wire(engine::Ref<engine::gui::Button>& button, void (SettingManager::*handler)());
    void LayoutRows();
};
