/*
 * Drives the settings page: sound, music, vibration, language, links and some developer switches.
 * Start wires the buttons, hides the developer ones in a release build, places the rows and ends
 * with LoadData, which redraws every state from the save and GSetting. The switch handlers follow
 * one path: change the stored value, apply it, then call LoadData, so no handler paints its own
 * row. Language and song list changes replace shared data that other screens use too.
 */
#include "ui/SettingManager.h"

#include "data/AchievementData.h"
#include "data/CatalogueFile.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/LocalizedText.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "services/AdsManager.h"
#include "songs/FileDownloader.h"
#include "songs/SoundManager.h"
#include "ui/HomeController.h"
#include "ui/HomeStyle.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"

using engine::Log;
using engine::gui::Text;

namespace {

// A text bound to a language key follows later language changes; a plain one is set once.
void ShowKey(Text* text, const std::string& key) {
    // Callers pass labels and component lookups unchecked, so a missing text ends here.
    if (!text) return;
    if (auto* bound = text->gameObject().GetComponent<LocalizedText>())
        bound->ChangeKey(key);
    else
        text->text = LocalizationManager::GetString(key);
}

// Swaps the icon's sprite and tints it green when on, grey when off. A missing button, icon child
// or image is skipped.
void ShowIcon(engine::gui::Button* button, const char* sprite, bool on) {
    engine::Transform* icon = button ? button->transform().Find("Icon") : nullptr;
    auto* image = icon ? icon->gameObject().GetComponent<engine::gui::Image>() : nullptr;
    if (!image) return;
    const engine::Color tint = on ? home_style::kGreen : engine::Color{0.45f, 0.47f, 0.56f, 1};
    home_style::PaintIcon(*image, home_style::SpriteOf(home_style::SharedAtlas(), sprite), tint);
}

// Moves the button's parent, not the button: the parent is the whole row, with its labels.
void SetRowY(engine::gui::Button* button, float y) {
    ui_parts::SetLocalY(button ? button->transform().parent() : nullptr, y);
}

void OpenUrl(const std::string& url) {
    if (url.empty()) return;
    engine::platform::UrlOpener::Open(url);
}

}  // namespace

// Claims the shared link early; the wiring waits for Start.
void SettingManager::Awake() {
    if (!Instance) Instance = this;
}

// Connects a click to a member function, skipping buttons that are not set. The listener tests its
// Ref at each click, so it does nothing once this object is gone.
void SettingManager::Wire(engine::Ref<engine::gui::Button>& button, void (SettingManager::*handler)()) {
    if (!button) return;
    engine::Ref<SettingManager> self(this);
    button->onClick.AddListener([self, handler] {
        if (self) (self.get()->*handler)();
    });
}

void SettingManager::Start() {
    // 1
    Wire(btnSound, &SettingManager::BtnSound_Click);
    Wire(btnMusic, &SettingManager::BtnMusic_Click);
    Wire(btnVibrate, &SettingManager::BtnVibrate_Click);
    Wire(btnLanguage, &SettingManager::BtnLanguage_Click);
    Wire(btnCloseLanguage, &SettingManager::BtnLanguage_Click);
    Wire(btnRate, &SettingManager::BtnRate_Click);
    Wire(btnPolicy, &SettingManager::BtnPolicy_Click);
    Wire(btnShowAds, &SettingManager::BtnShowAds_Click);
    Wire(btnSelect, &SettingManager::BtnSelect_Click);
    Wire(btnGodMode, &SettingManager::BtnGodMode_Click);
    Wire(btnRemoveNoteEvent, &SettingManager::BtnRemoveNoteEvent_Click);
    Wire(btnCredit, &SettingManager::BtnCredit_Click);
    Wire(btnShowFirebaseId, &SettingManager::BtnShowFirebaseId_Click);
    Wire(btnSwitchContentMode, &SettingManager::BtnSwitchContentMode_Click);
    engine::Ref<SettingManager> self(this);
    // The index is captured by value, so each button keeps its own number, which ApplyLanguage
    // later reads as a Language value.
    for (std::size_t i = 0; i < btnChooseLanguage.size(); ++i)
        if (btnChooseLanguage[i])
            btnChooseLanguage[i]->onClick.AddListener([self, i] {
                if (self) self->BtnChooseLanguage_Click(static_cast<int>(i));
            });
    // 2
    if (GSetting::IsRelease) {
        for (auto* b : {btnShowAds.get(), btnSelect.get(), btnRemoveNoteEvent.get()})
            if (b) b->gameObject().SetActive(false);
        // For god mode the whole row goes, label included; the three buttons above are hidden on
        // their own.
        if (btnGodMode && btnGodMode->transform().parent())
            btnGodMode->transform().parent()->gameObject().SetActive(false);
    }
    // 3
    if (lbVersion) lbVersion->text = "V" + engine::Application::version();
    // 4
    LayoutRows();
    // 5
    const bool update = HomeController::IsNewVersion();
    // A newer version turns the rating row into an update row: both texts change, while the click
    // opens the app's page either way.
    ShowKey(lbRate.get(), update ? "UpdateNow" : "RateNow");
    if (engine::Transform* title = btnRate ? btnRate->transform().Find("Title") : nullptr)
        ShowKey(title->gameObject().GetComponent<Text>(), update ? "NewVersion" : "SupportUs");
    // 6
    LoadData();
}

// Places the rows from y 520 downwards. One active vibration flag is enough to give vibration a
// row of its own. The step is then 170 (520, 350, 180 and so on), otherwise 190 with one row
// fewer. In both layouts one step is left free above the credits: -330, then -670.
void SettingManager::LayoutRows() {
    const bool vibration = RemoteCfg::GetBool(RemoteKey::ActiveVibrateEarn) ||
                           RemoteCfg::GetBool(RemoteKey::ActiveVibrateDie) ||
                           RemoteCfg::GetBool(RemoteKey::ActiveVibrateJump);
    if (vibration) {
        SetRowY(btnSound.get(), 520);
        SetRowY(btnMusic.get(), 350);
        SetRowY(btnVibrate.get(), 180);
        SetRowY(btnLanguage.get(), 10);
        SetRowY(btnRate.get(), -160);
        SetRowY(btnPolicy.get(), -330);
        SetRowY(btnCredit.get(), -670);
    } else {
        SetRowY(btnSound.get(), 520);
        SetRowY(btnMusic.get(), 330);
        SetRowY(btnLanguage.get(), 140);
        SetRowY(btnRate.get(), -50);
        SetRowY(btnPolicy.get(), -240);
        SetRowY(btnCredit.get(), -620);
    }
}

// Redraws everything from the stored values and can be called at any time. Without a save the
// three switches show as on and the language as English.
void SettingManager::LoadData() {
    PlayerData* p = PlayerData::Instance.get();
    const bool sound = p ? p->IsSoundOn : true, music = p ? p->IsMusicOn : true,
               vibrate = p ? p->IsVibrate : true;
    ShowKey(lbSound.get(), sound ? "On" : "Off");
    ShowKey(lbMusic.get(), music ? "On" : "Off");
    ShowKey(lbVibrate.get(), vibrate ? "On" : "Off");
    ShowIcon(btnSound.get(), sound ? "icon_sound_d1" : "icon_sound_off", sound);
    ShowIcon(btnMusic.get(), music ? "icon_music_d1" : "icon_music_off", music);
    ShowIcon(btnVibrate.get(), vibrate ? "icon_vibrate" : "icon_vibrate_off", vibrate);
    ShowKey(lbGodMode.get(), GSetting::IsGodMode ? "On" : "Off");
    const Language language = p ? p->Language : Language::English;
    if (lbLanguage) lbLanguage->text = UISupport::GetLanguage(language);
    // The flag's sprite name is "flag_" plus the enum name, so a new language needs a sprite named
    // to match.
    if (engine::Transform* icon = btnLanguage ? btnLanguage->transform().Find("Icon") : nullptr)
        if (auto* image = icon->gameObject().GetComponent<engine::gui::Image>())
            home_style::PaintIcon(
                *image,
                home_style::SpriteOf(home_style::SharedAtlas(), "flag_" + std::string(EnumName(language))),
                home_style::kOrange);
    const engine::Color gray{0.55f, 0.55f, 0.55f, 1};
    for (std::size_t i = 0; i < btnChooseLanguage.size(); ++i) {
        if (!btnChooseLanguage[i]) continue;
        // Compares the button's index with the language's number, so the list must keep the order
        // of the enum. The current language is white, the rest grey.
        if (Text* label = btnChooseLanguage[i]->gameObject().GetComponentInChildren<Text>())
            label->color = static_cast<int>(i) == static_cast<int>(language) ? engine::Color::White() : gray;
    }
}

void SettingManager::BtnSound_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (PlayerData* p = PlayerData::Instance.get()) {
        // The value is flipped first and then applied by LoadSoundConfig; in the other order the
        // old setting would be applied again. Without a save nothing changes, and LoadData draws
        // the defaults.
        p->SetSoundOn(!p->IsSoundOn);
        p->LoadSoundConfig();
    }
    LoadData();
}

void SettingManager::BtnMusic_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (PlayerData* p = PlayerData::Instance.get()) {
        p->SetMusicOn(!p->IsMusicOn);
        p->LoadSoundConfig();
    }
    LoadData();
}

void SettingManager::BtnVibrate_Click() {
    SoundManager::Play(SoundKey::CLICK);
    // Unlike sound and music, this has no sound configuration to reload.
    if (PlayerData* p = PlayerData::Instance.get()) p->SetVibrate(!p->IsVibrate);
    LoadData();
}

void SettingManager::BtnGodMode_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (GSetting::IsRelease) return;  // a developer switch: never in a release build
    GSetting::IsGodMode = !GSetting::IsGodMode;
    LoadData();
}

void SettingManager::BtnShowAds_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (AdsManager::instance) AdsManager::instance->ShowInterstitialVideo(VIDEOREWARD::SKIPABLE_ENDGAME);
}

void SettingManager::BtnSelect_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (UISupport::Instance) UISupport::Instance->PrepareShowFileSelector(0);
}

void SettingManager::BtnLanguage_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (UISupport::Instance) UISupport::Instance->ShowPopup(UISupport::POPUP_CHOOSE_LANGUAGE, 0);
}

// Stores a language and loads its dictionary. The number is checked before the cast: with 10
// names, 0 to 9 pass, while -1 and 10 are logged and change nothing.
void SettingManager::ApplyLanguage(int language) {
    const auto names = EnumNames<Language>::All();
    if (language < 0 || language >= static_cast<int>(names.size())) {
        Log("SetLanguage: no language " + std::to_string(language));
        return;
    }
    const auto lang = static_cast<Language>(language);
    if (PlayerData::Instance) PlayerData::Instance->SetLanguage(lang);
    const std::string name(EnumName(lang));
    Log(name);
    // The enum name picks the language in the downloaded data, so the two spellings must agree.
    // This runs even without a save, in which case the choice is not stored.
    LocalizationManager::GetDictionary(FileDownloader::LoadLanguageData(), name);
}

void SettingManager::BtnChooseLanguage_Click(int btnId) {
    SoundManager::Play(SoundKey::CLICK);
    ApplyLanguage(btnId);
    // Comes after ApplyLanguage, so the labels are drawn in the new language. After a refused
    // number it redraws the old state.
    LoadData();
}

void SettingManager::BtnRate_Click() {
    SoundManager::Play(SoundKey::CLICK);
    OpenUrl(UISupport::GetAppUrl());
}

std::string SettingManager::PolicyUrl() {
    std::string site = publisherSite;
    while (!site.empty() && site.back() == '/') site.pop_back();
    // Trailing slashes were cut above, so the joined address has exactly one here: "site//" and
    // "site" both give "site/privacy-policy/".
    return site + "/privacy-policy/";
}

void SettingManager::BtnPolicy_Click() {
    SoundManager::Play(SoundKey::CLICK);
    OpenUrl(PolicyUrl());
}

void SettingManager::BtnCredit_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (UISupport::Instance) UISupport::Instance->ShowPopup(UISupport::POPUP_CREDIT, 0);
}

void SettingManager::BtnShowFirebaseId_Click() {
    // Only counts: the push token is never shown.
    if (countShowFirebaseId <= 4) {
        // Logs the count before raising it, so five presses log 0 to 4; the sixth resets it
        // without a line.
        Log("count: " + std::to_string(countShowFirebaseId));
        ++countShowFirebaseId;
    } else {
        countShowFirebaseId = 0;
    }
}

// Returns true on every sixth tap. Five taps raise the count from 0 to 5, and the sixth finds it
// above 4, resets it and reports. There is no time limit between taps, and the counter belongs to
// the caller.
bool SettingManager::CountTap(int& count) {
    if (count <= 4) {
        ++count;
        return false;
    }
    count = 0;
    return true;
}

void SettingManager::BtnSwitchContentMode_Click() {
    if (!CountTap(countSwitchContentMode)) return;
    SwitchContentMode();
    // Outside the success path on purpose of order: a failed switch also ends on the home page.
    if (HomeController::Instance) HomeController::Instance->BtnHome_Click();
}

void SettingManager::BtnRemoveNoteEvent_Click() {
    if (GSetting::IsRelease) return;  // a developer reset: never in a release build
    AchievementData::SetInt(AchievementType::NOTE_EVENT, 100);
    AchievementData::SetInt(AchievementType::NOTE_EVENT_EARN, 0);
    if (PlayerData* p = PlayerData::Instance.get()) {
        // Emptied before the write, so the empty list is what gets written.
        p->UnlockedEventSong.clear();
        p->WriteEventSong();
    }
}

bool SettingManager::SwitchContentMode() {
    // Read into a new list and swap only when the whole file read, so a bad file never leaves
    // the catalogue empty or half read.
    std::string error;
    auto text = catalogue::ReadFileText(GSetting::SONG_CONFIG_FILE, error);
    // Parsing runs only if the file was read. Either failure leaves songs empty, and the single
    // check below covers both.
    auto songs = text ? ParseRows<Song>(*text, &error) : std::nullopt;
    if (!songs) {
        Log("SwitchContentMode: " + (error.empty() ? std::string("no stored song list") : error));
        return false;
    }
    // From here on pointers or references into the old list are invalid, so the home has to load
    // its songs again after the swap, not before.
    GSetting::ListSong = std::move(*songs);
    if (HomeController::Instance) {
        HomeController::Instance->LoadSong(true);
        HomeController::Instance->BtnHome_Click();
    }
    return true;
}
