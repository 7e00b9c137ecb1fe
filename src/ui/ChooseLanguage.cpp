/*
 * Builds the language popup's template and runs each copy of it. Init finds the named children,
 * makes one button per language, paints them and slides the container in; a tap applies the
 * language and repaints, and closing slides the container out before the popup goes. The names
 * given in RegisterPrefab must match those looked up in Init, ShowFlag and Load. listLanguage and
 * languages run in parallel, and Load pairs them by index.
 */
#include "ui/ChooseLanguage.h"

#include "data/PlayerData.h"
#include "engine/assets/Resources.h"
#include "engine/gui/LayoutGroup.h"
#include "songs/SoundManager.h"
#include "ui/HomeController.h"
#include "ui/HomeStyle.h"
#include "ui/SettingManager.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"
#include "ui/UITween.h"

using engine::GameObject;
using engine::gui::Button;
using engine::gui::Image;
using engine::gui::Text;
using ui_parts::ComponentAt;

namespace {
// The item's flag when the art has it; otherwise the name alone, centred.
void ShowFlag(GameObject& item, Language language) {
    auto* flag = ComponentAt<Image>(&item.transform(), "Flag");
    auto sprite = home_style::SpriteOf(home_style::SharedAtlas(), "flag_" + std::string(EnumName(language)));
    // An item without a "Flag" child stops here, so its name keeps the template's place and size.
    if (!flag) return;
    flag->sprite = sprite;
    flag->gameObject().SetActive(sprite != nullptr);
    if (sprite) return;
    if (engine::Transform* lb = item.transform().Find("Lb")) {
        // The cast is unchecked: "Lb" has to be a GUI object with a RectTransform. Centred and
        // widened from 270 to 360, the name leaves 20 free on each side of the 400 wide item.
        auto& rt = static_cast<engine::gui::RectTransform&>(*lb);
        rt.anchoredPosition = {0, 0};
        rt.SetLocalPosition({0, 0, 0});
        rt.sizeDelta = {360, 110};
    }
}

}  // namespace

// The order here is the order in which Init creates the buttons, and so their order in the grid.
std::vector<Language> ChooseLanguage::GetAvailable() {
    return {Language::English,           Language::Spanish,           Language::French, Language::German,
            Language::Russian,           Language::Japanese,          Language::Korean, Language::Indonesian,
            Language::ChineseSimplified, Language::ChineseTraditional};
}

void ChooseLanguage::Init() {
    // 1
    animate = PopUpAnimate::NONE;  // the container slides; the window stays
    // This popup wires its own "BtnClose" below, so that closing runs the slide-out first.
    hasBtnClose = false;
    SettingWindow();
    if (window) window->SetLocalPosition({0, 0, 0});
    colorEnable = UISupport::GetRGBColor(255, 255, 255, 255);
    colorDisable = UISupport::GetRGBColor(255, 255, 255, 130);
    container = window ? window->Find("Container") : nullptr;
    // The container waits above the screen, so it is not seen in its final place before
    // animationIn moves it.
    ui_parts::SetLocalY(container, UITween::kAboveScreenY);
    btnCloseSub = ComponentAt<Button>(container.get(), "BtnClose");
    // The listeners hold this reference instead of a bare pointer and test it on each click, so a
    // click that arrives after the popup is gone does nothing.
    engine::Ref<ChooseLanguage> self(this);
    if (btnCloseSub)
        btnCloseSub->onClick.AddListener([self] {
            if (self) self->BtnCloseSub_Click();
        });
    // 2
    languages = GetAvailable();
    // 3
    parent = container ? container->Find("Flags") : nullptr;
    engine::Transform* tpl = container ? container->Find("Item") : nullptr;
    item = tpl ? &tpl->gameObject() : nullptr;
    if (item && parent) {
        // The template is switched off and serves only as a source for copies. A copy is switched
        // on explicitly because it is made from an inactive object.
        item->SetActive(false);
        for (Language language : languages) {
            GameObject& copy = engine::Instantiate(*item, parent.get(), false);
            copy.SetActive(true);
            if (auto* lb = ComponentAt<Text>(&copy.transform(), "Lb"))
                lb->text = UISupport::GetLanguage(language);
            ShowFlag(copy, language);
            if (auto* b = copy.GetComponent<Button>()) {
                b->onClick.AddListener([self, language] {
                    if (self) self->SelectLanguage(language);
                });
                // Only copies with a Button are added. All copies come from one template, so
                // either every language gets an entry or none does, and the indexes stay in step
                // with languages.
                listLanguage.emplace_back(b);
            }
        }
    }
    // 4
    StartCoroutine(animationIn(moveTime));
    // Load colours the items through listLanguage, so it has to follow the loop that fills it.
    Load();
    ShowPopup();
}

// Repaints all items from the saved language, which makes it fit for both the first display and
// each new choice. Without player data English counts as the saved one.
void ChooseLanguage::Load() {
    const Language saved = PlayerData::Instance ? PlayerData::Instance->Language : Language::English;
    auto* atlas = home_style::SharedAtlas();
    for (std::size_t i = 0; i < listLanguage.size() && i < languages.size(); ++i) {
        if (!listLanguage[i]) continue;
        const bool on = languages[i] == saved;
        engine::Transform* t = &listLanguage[i]->transform();
        if (auto* lb = ComponentAt<Text>(t, "Lb")) lb->color = on ? colorEnable : colorDisable;
        if (auto* bg = ComponentAt<Image>(t, "Bg")) {
            auto sprite = home_style::SpriteOf(atlas, on ? "btn_bg_0" : "btn_bg_1");
            // With button art the colour is only a tint, white at full or at 130/255 opacity.
            // Without it the shape stays and a flat orange or card colour marks the choice.
            if (sprite) {
                bg->sprite = sprite;
                bg->color = on ? colorEnable : colorDisable;
            } else {
                bg->color = on ? home_style::kOrange : home_style::kCardLight;
            }
        }
    }
}

void ChooseLanguage::SelectLanguage(Language language) {
    SoundManager::Play(SoundKey::CLICK);
    // Applying comes before Load, because Load reads the language back from PlayerData and not
    // from the argument; the highlight moves only once the choice is stored there.
    SettingManager::ApplyLanguage(static_cast<int>(language));
    Load();
}

engine::Routine ChooseLanguage::animationIn(float timer) {
    return UITween::SlideIn(container, timer);
}

engine::Routine ChooseLanguage::animationOut(float timer) {
    // Named, not a temporary: GCC 12 destroys temporaries of a co_await expression twice.
    engine::Routine slide = UITween::SlideOut(container, timer);
    // Waiting for the whole slide keeps Close from removing the window halfway.
    co_await std::move(slide);
    HomeController* home = HomeController::Instance.get();
    // The settings panel is reloaded only if it is the page now in the centre, so its texts can
    // follow the chosen language as the popup goes.
    if (home && home->currentCenter && home->currentCenter == home->settingTrans && SettingManager::Instance)
        SettingManager::Instance->LoadData();
    Close();
}

void ChooseLanguage::BtnCloseSub_Click() {
    SoundManager::Play(SoundKey::CLICK);
    StartCoroutine(animationOut(moveTime));
}

void ChooseLanguage::RegisterPrefab() {
    using namespace home_style;
    const std::string path = UISupport::kPopupFolder + UISupport::POPUP_CHOOSE_LANGUAGE;
    // The init hook is registered before the HasPrefab test, so it is set even when the template
    // already exists.
    UISupport::RegisterPopupInit(UISupport::POPUP_CHOOSE_LANGUAGE, [](GameObject& go) {
        if (auto* p = go.GetComponent<ChooseLanguage>()) p->Init();
    });
    if (engine::Resources::HasPrefab(path)) return;
    engine::Resources::RegisterUIPrefab(path, [](GameObject& root) {
        auto& dim = Fill(root, "Dim");
        dim.gameObject().AddComponent<Image>().color = {0, 0, 0, 0.75f};
        auto& window = Fill(root, "Window");
        auto& container = Rect(window.gameObject(), "Container", {0, 0}, {880, 1180});
        ShadowFor(container.gameObject(), {0, 0}, {880, 1180}, SharedAtlas(), "popup_bg");
        Box(container.gameObject(), "Card", {0, 0}, {880, 1180}, kCard, SharedAtlas(), "popup_bg");
        // Only the plain card gets this strip. The card's top edge is at 590, so a 12 high strip
        // centred at 584 lies flush with it.
        if (!SpriteOf(SharedAtlas(), "popup_bg"))
            Box(container.gameObject(), "Accent", {0, 584}, {880, 12}, kOrange).raycastTarget = false;
        Label(container.gameObject(), "Title", {0, 480}, {700, 110}, 66, "LANGUAGE");
        auto& close = Pill(container.gameObject(), "BtnClose", {370, 520}, {120, 120}, kPink, "", 50,
                           SharedAtlas(), "btn_close");
        Label(close.gameObject(), "X", {0, 0}, {100, 100}, 60, "").text = "\u2715";

        auto& flags = Rect(container.gameObject(), "Flags", {0, -60}, {820, 920});
        auto& grid = flags.gameObject().AddComponent<engine::gui::GridLayoutGroup>();
        // Two cells and one gap give 400 + 20 + 400 = 820, the full width of "Flags". Ten
        // languages make five rows: 5 * 150 + 4 * 42 = 918 of the 920 height, so an eleventh would
        // not fit.
        grid.cellSize = {400, 150};
        grid.spacing = {20, 42};
        grid.constraint = engine::gui::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 2;
        grid.childAlignment = engine::render::TextAnchor::UpperCenter;

        // The item sits beside "Flags" and not inside it, so the grid does not count the template
        // as a cell.
        auto& itemRt = Rect(container.gameObject(), "Item", {0, 0}, {400, 150});
        auto& bg = Box(itemRt.gameObject(), "Bg", {0, 0}, {400, 150}, kCardLight, SharedAtlas(), "btn_bg_1");
        itemRt.gameObject().AddComponent<Button>().targetGraphic = bg;
        Box(itemRt.gameObject(), "Flag", {-140, 0}, {84, 60}, engine::Color::White()).raycastTarget = false;
        Label(itemRt.gameObject(), "Lb", {45, 0}, {270, 110}, 48, "");
        root.AddComponent<ChooseLanguage>();
    });
}
