// The service object's template: header, curtains with the download bar, the ad blocker and
// the popup layer, in that draw order (popups above the curtains).
#include "data/UIRectExtensions.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "ui/AchievementNotice.h"
#include "ui/AchievementUnlock.h"
#include "ui/BoardManager.h"
#include "ui/FileSelector.h"
#include "ui/ForceUpdate.h"
#include "ui/ImportMusic.h"
#include "ui/NoteEventTry.h"
#include "ui/NoteEventUI.h"
#include "ui/NoticeMessage.h"
#include "ui/RateUs.h"
#include "ui/ReceiveCurrency.h"
#include "ui/ReceiveSpecial.h"
#include "ui/RemoveADS.h"
#include "ui/RunScreens.h"
#include "ui/SystemMessage.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"
#include "ui/UnlockEventSong.h"

using engine::GameObject;
using engine::gui::RectTransform;

namespace {
// A bar is 280 wide: icon, value and a 120-unit "more" button, placed by anchor so that
// narrow screens keep all three on the canvas.
void Bar(GameObject& header, const char* name, float anchorX, engine::Color accent, const char* iconSprite,
         bool countDown) {
    auto& bar = UIBuild::Panel(header, name, {280, 110}, {0, 0, 0, 0.35f}, "bar_bg");
    // The panel and its icon let touches pass, so only the bar's button takes them.
    bar.raycastTarget = false;
    auto* rt = bar.rectTransform();
    // Both anchors share one point, so the bar keeps its 280 width and only its centre moves with
    // the header. At 0.17 on a 1080-wide header the centre falls near 184 and the left end near
    // 44.
    rt->SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
    rt->anchoredPosition = {0, 0};
    auto& icon = UIBuild::Panel(bar.gameObject(), "Icon", {84, 84}, accent, iconSprite);
    icon.raycastTarget = false;
    // The icon overhangs the bar's left end, so the value has the room up to the button.
    icon.transform().SetLocalPosition({-120, 0, 0});
    auto& value = UIBuild::Label(bar.gameObject(), "Value", {96, 90}, 50, "0");
    // Large balances shrink to fit beside the button instead of running under it.
    value.resizeTextForBestFit = true;
    // The value box spans -78 to 18 around the bar's centre, and the 120-wide button at 80 starts
    // at 20. Widening either one makes them overlap.
    value.resizeTextMinSize = 20;
    value.resizeTextMaxSize = 50;
    value.transform().SetLocalPosition({-30, 0, 0});
    // Only the caller that asks for a countdown gets this child, so code looking up "CountDown"
    // must expect it to be missing on the other bars. It starts hidden.
    if (countDown) {
        auto& cd = UIBuild::Label(bar.gameObject(), "CountDown", {140, 40}, 30);
        cd.transform().SetLocalPosition({-30, -38, 0});
        cd.gameObject().SetActive(false);
    }
    auto& more = UIBuild::ButtonBox(bar.gameObject(), "BtnMore", {120, 120}, "btn_plus", "+");
    more.transform().SetLocalPosition({80, 0, 0});
}

void Header(GameObject& root) {
    auto& header = UIBuild::Rect(root, "Header", {0, 170});
    UIRectExtensions::SetAnchor(header, AnchorPresets::HorStretchTop);
    // With the anchors stretched sideways, a width of 0 means "as wide as the parent", while 170
    // stays a real height.
    header.sizeDelta = {0, 170};
    header.anchoredPosition = {0, -150};  // clear of the status bar
    // Neighbouring centres lie 0.33 of the width apart. The 280-wide bars therefore stay clear of
    // each other down to a header of about 849 units, and the outer ones stay inside it down to
    // about 824.
    Bar(header.gameObject(), "LiveBar", 0.17f, {0.93f, 0.25f, 0.35f, 1}, "icon_live", true);
    Bar(header.gameObject(), "DiamondBar", 0.5f, {0.35f, 0.8f, 1, 1}, "icon_diamond", false);
    Bar(header.gameObject(), "GoldBar", 0.83f, {1, 0.82f, 0.2f, 1}, "icon_gold", false);
}

// Builds both curtains hidden; LoadLevel shows the one it needs. UISupport::Awake finds these
// objects by path, so a renamed or moved child leaves its reference empty there.
void Curtains(GameObject& root) {
    auto& black = UIBuild::Panel(root, "1.BlackBackground", {0, 0}, engine::Color::Black());
    UIRectExtensions::SetAnchor(*black.rectTransform(), AnchorPresets::StretchAll);
    // On fully stretched anchors a zero size delta means exactly the parent's size.
    black.rectTransform()->sizeDelta = {0, 0};
    UIBuild::Label(black.gameObject(), "Loading", {600, 100}, 56, "Loading...")
        .transform()
        .SetLocalPosition({0, -700, 0});
    black.gameObject().SetActive(false);

    auto& game =
        UIBuild::Panel(root, "2.TutorialBackground", {0, 0}, {0.08f, 0.09f, 0.16f, 1}, "tutorial_bg");
    UIRectExtensions::SetAnchor(*game.rectTransform(), AnchorPresets::StretchAll);
    game.rectTransform()->sizeDelta = {0, 0};
    // Awake collects the texts below this holder for fading, so a text that should fade with the
    // curtain belongs here.
    auto& label = UIBuild::Rect(game.gameObject(), "Label", {900, 300});
    label.SetLocalPosition({0, -520, 0});
    // This label and the next share one spot; the code that drives the download shows one of them
    // at a time.
    UIBuild::Label(label.gameObject(), "LbDownloading", {900, 90}, 52, "Downloading...");
    UIBuild::Label(label.gameObject(), "LbLoading", {900, 90}, 52, "Loading...");
    UIBuild::Label(label.gameObject(), "Tip", {900, 160}, 42, "Tap and hold to steer the ball")
        .transform()
        .SetLocalPosition({0, 400, 0});
    auto& bar = UIBuild::Panel(game.gameObject(), "Loading", {740, 36}, {1, 1, 1, 0.25f}, "loading_bg");
    bar.transform().SetLocalPosition({0, -680, 0});
    auto& fill =
        UIBuild::Panel(bar.gameObject(), "Fill", {740, 36}, {0.98f, 0.62f, 0.16f, 1}, "loading_fill");
    // The filled type is what makes fillAmount cut the image; the bar grows by that value and
    // keeps its size.
    fill.type = engine::gui::Image::Type::Filled;
    fill.fillMethod = engine::gui::Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    auto& pin = UIBuild::Panel(bar.gameObject(), "Pin", {60, 60}, engine::Color::White(), "loading_pin");
    // This is the pin's place for an empty bar, 15 units in from the left end at -370.
    // SetFillAmount uses the same -355, so the two must change together.
    pin.transform().SetLocalPosition({-355, 0, 0});
    auto& hands = UIBuild::Rect(game.gameObject(), "Hands", {600, 300});
    hands.SetLocalPosition({0, 150, 0});
    for (float x : {-180.0f, 180.0f})
        UIBuild::Panel(hands.gameObject(), "Hand", {160, 200}, {1, 1, 1, 0.9f}, "hand")
            .transform()
            .SetLocalPosition({x, 0, 0});
    game.gameObject().SetActive(false);
}
}  // namespace

// Create calls this each time, and the popups register before the check for the service's own
// template. Each of their methods must therefore bear being called again, as UnlockEventSong's
// does with its own HasPrefab check.
void UISupport::RegisterPrefabs() {
    NoticeMessage::RegisterPrefab();
    RateUs::RegisterPrefab();
    ForceUpdate::RegisterPrefab();
    SystemMessage::RegisterPrefab();
    RunScreens::RegisterPrefabs();
    ImportMusic::RegisterPrefab();
    DeleteSong::RegisterPrefab();
    FileObject::RegisterPrefab();
    ReceiveCurrency::RegisterPrefab();
    ReceiveSpecial::RegisterPrefab();
    AchievementUnlock::RegisterPrefab();
    NoteEventUI::RegisterPrefab();
    NoteEventTry::RegisterPrefab();
    UnlockEventSong::RegisterPrefab();
    RemoveADS::RegisterPrefab();
    AchievementNotice::RegisterPrefab();
    BoardManager::RegisterPrefab();  // no screen opens it
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        auto& canvas = root.AddComponent<engine::gui::Canvas>();
        canvas.sortingOrder = 100;  // above every screen
        Header(root);
        Curtains(root);
        // Almost invisible, yet a full-size panel whose raycast target is left on, unlike those of
        // the header bars. ShowOverlay and HideOverlay switch it.
        auto& blocker = UIBuild::Panel(root, "AdsSupport", {0, 0}, {0, 0, 0, 0.01f});
        UIRectExtensions::SetAnchor(*blocker.rectTransform(), AnchorPresets::StretchAll);
        blocker.rectTransform()->sizeDelta = {0, 0};
        blocker.gameObject().SetActive(false);
        UIBuild::Stretch(root, "PopupUI");
        // Added after the children, since Awake looks them up by name.
        auto& ui = root.AddComponent<UISupport>();
        ui.uiAtlas = engine::gui::SpriteAtlas::Load("UI");
        ui.eventAtlas = engine::gui::SpriteAtlas::Load("Event");
        ui.objAdsSupport = &blocker.gameObject();
    });
}

// Registration has to come first: the template pointer is used without a null check. The result is
// the component on the new copy, which is not looked up through Instance.
UISupport& UISupport::Create() {
    RegisterPrefabs();
    GameObject* tpl = engine::Resources::LoadPrefab(kPrefabPath);
    GameObject& copy = engine::Instantiate(*tpl);
    return *copy.GetComponent<UISupport>();
}
