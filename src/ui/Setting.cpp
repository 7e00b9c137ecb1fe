/*
 * Builds and runs a settings window whose rows show the save's switches. Build makes the hierarchy
 * and adds the component, Awake finds the rows by name and wires their clicks, and Init refreshes
 * every row before it shows the window. A click handler changes the save first and then reloads
 * its row from it, so the row shows what the save holds and not what was pressed.
 */
#include "ui/Setting.h"

#include "data/Enums.h"
#include "data/PlayerData.h"
#include "engine/gui/Text.h"
#include "songs/SoundManager.h"
#include "songs/SuperpoweredSDK.h"
#include "ui/HomeStyle.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"

using engine::gui::Button;
using engine::gui::Image;
using engine::gui::Text;

namespace {

// Child names, used both to build the rows and to find them again in Awake. The order is shared
// with kCaptions and with the indices in Awake, so a new row has to be added in all these places
// and to the loop count in Build.
constexpr const char* kRows[] = {"0.Sound", "1.Music", "2.RemoveADS", "3.Language", "4.Help", "5.Credit"};
constexpr const char* kCaptions[] = {"Sound", "Music", "Remove ads", "Language", "Help", "Credits"};

// Paints a row's on or off picture and, if given, its description. A sprite the atlas lacks leaves
// the current picture, and an empty description leaves the text alone, as the remove ads row
// needs.
void ShowState(Button* button, bool on, const std::string& description) {
    if (!button) return;
    if (auto* image = button->gameObject().GetComponent<Image>()) {
        if (auto sprite = home_style::SpriteOf(home_style::SharedAtlas(), on ? "btn_unlocked" : "btn_locked"))
            image->sprite = sprite;
    }
    if (description.empty()) return;
    if (engine::Transform* des = button->transform().Find("2.des"))
        if (auto* text = des->gameObject().GetComponent<Text>()) text->text = description;
}

}  // namespace

void Setting::Awake() {
    if (!Instance) Instance = this;
    SettingWindow();
    engine::Transform* w = transform().Find("Window");
    // Stays null without a window or menu. Wire then leaves every button empty, and the Load
    // methods skip their rows.
    btnParent = w ? w->Find("2.Menu") : nullptr;
    Wire(btnSound, kRows[0], &Setting::BtnSound_Click);
    Wire(btnMusic, kRows[1], &Setting::BtnMusic_Click);
    Wire(btnRemoveADS, kRows[2], &Setting::BtnRemoveADS_Click);
    Wire(btnLanguage, kRows[3], &Setting::BtnLanguage_Click);
    Wire(btnHelp, kRows[4], &Setting::BtnHelp_Click);
    Wire(btnCredit, kRows[5], &Setting::BtnCredit_Click);
}

void Setting::OnDestroy() {
    // A second window that goes away must not clear the link to the first.
    if (Instance == this) Instance = nullptr;
}

// Finds one row, stores its button and connects the click to a member function. The listener holds
// a Ref and tests it at each click, so a press after this object is gone does nothing.
void Setting::Wire(engine::Ref<Button>& button, const char* child, void (Setting::*handler)()) {
    engine::Transform* t = btnParent ? btnParent->Find(child) : nullptr;
    button = t ? t->gameObject().GetComponent<Button>() : nullptr;
    if (!button) return;
    engine::Ref<Setting> self(this);
    button->onClick.AddListener([self, handler] {
        if (self) (self.get()->*handler)();
    });
}

void Setting::Init() {
    LoadSoundSetting();
    LoadMusicSetting();
    LoadADSSetting();
    LoadLanguageSetting();
    ShowUI();
}

// Without a save the row reads Off.
void Setting::LoadSoundSetting() {
    const bool on = PlayerData::Instance && PlayerData::Instance->IsSoundOn;
    ShowState(btnSound.get(), on, on ? "On" : "Off");
}

void Setting::LoadMusicSetting() {
    const bool on = PlayerData::Instance && PlayerData::Instance->IsMusicOn;
    ShowState(btnMusic.get(), on, on ? "On" : "Off");
}

void Setting::LoadADSSetting() {
    ShowState(btnRemoveADS.get(), PlayerData::GetADSOn(), {});
}

// Sets the description alone; this row has no on or off picture.
void Setting::LoadLanguageSetting() {
    const int language = static_cast<int>(PlayerData::GetLanguage());
    if (engine::Transform* des = btnLanguage ? btnLanguage->transform().Find("2.des") : nullptr)
        if (auto* text = des->gameObject().GetComponent<Text>()) text->text = LanguageLabel(language);
}

// The number is the Language enum's value.
std::string Setting::LanguageLabel(int language) {
    if (language == static_cast<int>(Language::ChineseTraditional)) return "Chinese Traditional";
    if (language == static_cast<int>(Language::ChineseSimplified)) return "Chinese Simplified";
    return std::string(EnumName(static_cast<Language>(language)));
}

void Setting::BtnSound_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (PlayerData* p = PlayerData::Instance.get()) {
        p->SetSoundOn(!p->IsSoundOn);
        p->LoadSoundConfig();
    }
    LoadSoundSetting();
}

void Setting::BtnMusic_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (PlayerData* p = PlayerData::Instance.get()) {
        // Reads IsMusicOn before the switch below flips it: music that is on now is about to go
        // off, so the volume becomes 0. Moved under SetMusicOn, it would do the opposite.
        if (SuperpoweredSDK::Instance) SuperpoweredSDK::Instance->SetVolume(p->IsMusicOn ? 0.0f : 1.0f);
        p->SetMusicOn(!p->IsMusicOn);
        p->LoadSoundConfig();
    }
    LoadMusicSetting();
}

void Setting::BtnRemoveADS_Click() {
    SoundManager::Play(SoundKey::BUY);
    // With GetADSOn false the press gives just the sound.
    if (PlayerData::GetADSOn() && UISupport::Instance)
        UISupport::Instance->ShowPopup(UISupport::POPUP_REMOVE_ADS, 0.2f);
}

void Setting::BtnLanguage_Click() {
    // This window starts to close before the language popup is requested.
    BtnClose_Click();
    if (UISupport::Instance) UISupport::Instance->ShowPopup(UISupport::POPUP_CHOOSE_LANGUAGE, 0.5f);
}

Setting& Setting::Build(engine::GameObject& parent) {
    auto& root = UIBuild::Stretch(parent, "Setting");
    auto& window = UIBuild::Panel(root.gameObject(), "Window", {960, 1300}, UIBuild::kPanel, "popup_bg");
    UIBuild::Label(window.gameObject(), "Title", {900, 120}, 64, "Settings")
        .transform()
        .SetLocalPosition({0, 540, 0});
    UIBuild::ButtonBox(window.gameObject(), "0.BtnClose", {120, 120}, "btn_close", "X")
        .transform()
        .SetLocalPosition({390, 560, 0});
    auto& menu = UIBuild::Rect(window.gameObject(), "2.Menu", {860, 1020});
    menu.transform().SetLocalPosition({0, -60, 0});
    for (int i = 0; i < 6; ++i) {
        auto& row = UIBuild::ButtonBox(menu.gameObject(), kRows[i], {860, 140}, "btn_bg_1", kCaptions[i]);
        // Six rows centred on the menu, 170 apart: row 0 at 425, row 5 at 425 - 850 = -425. At 140
        // high they leave gaps of 30 and fit the menu's 1020.
        row.transform().SetLocalPosition({0, 425.0f - 170.0f * static_cast<float>(i), 0});
        auto& des = UIBuild::Label(row.gameObject(), "2.des", {300, 100}, 44);
        des.alignment = engine::render::TextAnchor::MiddleRight;
        des.transform().SetLocalPosition({260, 0, 0});
    }
    // Added after the children, because Awake looks up the window, the menu and the rows by name.
    auto& setting = root.gameObject().AddComponent<Setting>();
    // Hides the window but not the root, which keeps the component's own object active.
    window.gameObject().SetActive(false);
    return setting;
}
