// Templates of the revive and pause popups on the 1080x1920 canvas, registered with the popup
// factory.
#include "data/UIRectExtensions.h"
#include "engine/assets/Resources.h"
#include "ui/ContinuePlay.h"
#include "ui/PauseGame.h"
#include "ui/RunScreenLayout.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"

using engine::GameObject;
using namespace run_layout;

namespace {

// The panel starts with no size of its own. Once the anchors are stretched, sizeDelta is the
// difference from the parent's size, so zero makes the window fill the canvas exactly.
engine::gui::Image& FullWindow(GameObject& root, engine::Color color) {
    auto& window = UIBuild::Panel(root, "Window", {0, 0}, color);
    UIRectExtensions::SetAnchor(*window.rectTransform(), AnchorPresets::StretchAll);
    window.rectTransform()->sizeDelta = {0, 0};
    return window;
}

// The full-screen window fades in by setting every picture's alpha, so its pictures are opaque
// and take their shades from the background colour instead of from transparency.
constexpr engine::Color kReviveBg{0.07f, 0.08f, 0.16f, 1};
constexpr engine::Color kTrack{0.16f, 0.18f, 0.3f, 1};

// A countdown ring: the track, and the filled ring over it.
void Ring(GameObject& style, engine::Color color, bool withNumber) {
    // The ring is three stacked discs, so the order of creation matters. The hole, 340 across on a
    // disc of 420, leaves a band (420 - 340) / 2 = 40 wide.
    PanelAt(style, "Track", {0, 0}, {420, 420}, kTrack, "icon_dot").raycastTarget = false;
    auto& ring = PanelAt(style, "Circle1", {0, 0}, {420, 420}, color, "icon_dot");
    ring.raycastTarget = false;
    ring.type = engine::gui::Image::Type::Filled;
    ring.fillMethod = engine::gui::Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.fillClockwise = false;
    // Starts empty, so only the track shows until the fill is set.
    ring.fillAmount = 0;
    // Has to match the window's background colour; with another shade the hole would show up as a
    // disc. The number comes after it, or it would be covered.
    PanelAt(style, "Hole", {0, 0}, {340, 340}, kReviveBg, "icon_dot").raycastTarget = false;
    if (withNumber) LabelAt(style, "CountDown", {0, 0}, {360, 300}, 220, "3");
}

// Builds three looks of the countdown in the same place, named Style1 to Style3. Only Style1
// starts active, and only it has a CountDown label, so code that switches styles must expect that
// label to be absent in the other two.
void Styles(GameObject& window) {
    const engine::Color colors[3] = {{0.98f, 0.62f, 0.16f, 1}, {0.35f, 0.8f, 1, 1}, {0.98f, 0.3f, 0.45f, 1}};
    for (int i = 0; i < 3; ++i) {
        auto& style = UIBuild::Rect(window, "Style" + std::to_string(i + 1), {500, 500});
        style.SetLocalPosition({0, 170, 0});
        Ring(style.gameObject(), colors[i], i == 0);
        if (i != 0) style.gameObject().SetActive(false);
    }
}

// Builds the facts about the run, each group switched off until it is wanted. Mistery, Description
// and Currency sit at almost the same height (y -160, -170 and -180), so they are alternatives:
// two shown together would overlap.
void RunFacts(GameObject& window) {
    auto& starsRow = UIBuild::Rect(window, "Stars", {600, 120});
    starsRow.SetLocalPosition({0, 720, 0});
    auto& shine = UIBuild::Rect(starsRow.gameObject(), "ShineStars", {600, 120});
    // Centres the row on the middle star: x is -130, 0 and 130, and with a width of 110 there is a
    // gap of 20 between stars.
    for (int i = 0; i < 3; ++i)
        PanelAt(shine.gameObject(), std::to_string(i), {(i - 1) * 130.0f, 0}, {110, 110},
                {1, 0.85f, 0.25f, 1}, "star_end_win")
            .raycastTarget = false;
    starsRow.gameObject().SetActive(false);
    auto& mistery = PanelAt(window, "Mistery", {0, -160}, {140, 140}, {0.75f, 0.5f, 1, 1}, "icon_giftbox");
    mistery.raycastTarget = false;
    mistery.gameObject().SetActive(false);
    LabelAt(window, "Description", {0, -170}, {900, 90}, 44).gameObject().SetActive(false);
    auto& currency = UIBuild::Rect(window, "Currency", {900, 110});
    currency.SetLocalPosition({0, -180, 0});
    // Both bars get the same inner names, so a value is reached through its bar, as in
    // Diamon/Value. At x -170 and 170 with a width of 300 they end at -20 and 20, which leaves 40
    // between them.
    for (auto [name, x, color] :
         {std::tuple{"Diamon", -170.0f, kDiamond}, std::tuple{"Gold", 170.0f, kGold}}) {
        auto& bar = PanelAt(currency.gameObject(), name, {x, 0}, {300, 100}, kTrack);
        bar.raycastTarget = false;
        PanelAt(bar.gameObject(), "Icon", {-100, 0}, {80, 80}, color).raycastTarget = false;
        LabelAt(bar.gameObject(), "Value", {30, 0}, {180, 90}, 50, "0");
    }
    currency.gameObject().SetActive(false);
}

// Lays out the ways on from the revive screen: two buttons side by side and a refusal below. The
// upper two are 380 wide at x -205 and 205, so 30 stays free between them. Both pass an empty key
// to ButtonAt, which then adds no caption, because their text has to sit to the right of an icon.
void ReviveButtons(GameObject& window) {
    auto& ads = ButtonAt(window, "BtnAds", {-205, -395}, {380, 180}, "btn_bg_5", "", kVideo);
    GameObject& a = ads.gameObject();
    // The button's face and its shine: the drawn sprite carries both, so the shine is empty.
    PanelAt(a, "bg_1", {0, 0}, {380, 180}, engine::Color::White(), "btn_bg_5").raycastTarget = false;
    PanelAt(a, "bg_2", {0, 58}, {0, 0}, engine::Color::White()).raycastTarget = false;
    PanelAt(a, "icon", {-115, 0}, {100, 100}, engine::Color::White(), "icon_video").raycastTarget = false;
    auto& lb = LabelAt(a, "lb", {50, 0}, {240, 140}, 56);
    Localize(lb, "REVIVE");

    auto& diamond = ButtonAt(window, "BtnDiamond", {205, -395}, {380, 180}, "btn_bg_4", "", kDiamond);
    GameObject& d = diamond.gameObject();
    PanelAt(d, "icon", {-110, 0}, {100, 100}, engine::Color::White(), "icon_diamond").raycastTarget = false;
    LabelAt(d, "value", {40, 0}, {220, 140}, 70, "x2");

    // Painted in the background colour, so it looks like bare text while the whole 560 by 130 area
    // can be clicked. It is opaque rather than transparent because the fade-in sets every
    // picture's alpha.
    auto& no = UIBuild::Panel(window, "BtnNoThanks", {560, 130}, kReviveBg);
    no.transform().SetLocalPosition({0, -650, 0});
    no.gameObject().AddComponent<engine::gui::Button>();
    Localize(UIBuild::Label(no.gameObject(), "Lb", {540, 120}, 56), "NO_THANKS");
}

void RegisterContinuePlay() {
    const std::string path = UISupport::kPopupFolder + ContinuePlay::kName;
    // Registered before the prefab check below, so the Init hook is set on every call, even when
    // the template already exists.
    UISupport::RegisterPopupInit(ContinuePlay::kName, [](GameObject& go) {
        if (auto* popup = go.GetComponent<ContinuePlay>()) popup->Init();
    });
    if (engine::Resources::HasPrefab(path)) return;
    engine::Resources::RegisterUIPrefab(path, [](GameObject& root) {
        UIBuild::PopupRoot(root);
        auto& window = FullWindow(root, kReviveBg);
        GameObject& w = window.gameObject();
        // Created first, so that it lies behind the title, rings and buttons when it is switched
        // on.
        auto& backdrop = PanelAt(w, "Background", {0, 100}, {840, 1300}, UIBuild::kPanel, "bg_popup");
        backdrop.type = engine::gui::Image::Type::Sliced;
        backdrop.raycastTarget = false;
        backdrop.gameObject().SetActive(false);
        Localize(LabelAt(w, "Title", {0, 560}, {900, 140}, 96), "CONTINUE");
        Styles(w);
        RunFacts(w);
        ReviveButtons(w);
        root.AddComponent<ContinuePlay>();
    });
}

// Follows the same order as RegisterContinuePlay: the Init hook first, then the template unless
// one is already registered.
void RegisterPauseGame() {
    const std::string path = UISupport::kPopupFolder + PauseGame::kName;
    UISupport::RegisterPopupInit(PauseGame::kName, [](GameObject& go) {
        if (auto* popup = go.GetComponent<PauseGame>()) popup->Init();
    });
    if (engine::Resources::HasPrefab(path)) return;
    engine::Resources::RegisterUIPrefab(path, [](GameObject& root) {
        UIBuild::PopupRoot(root);
        auto& window = UIBuild::Panel(root, "Window", {800, 760}, UIBuild::kPanel, "bg_popup");
        window.type = engine::gui::Image::Type::Sliced;
        // The picture brings its own colours and white leaves them untinted. Without a picture the
        // panel colour stays, so the window is still visible.
        if (window.sprite) window.color = engine::Color::White();
        GameObject& w = window.gameObject();
        Localize(LabelAt(w, "Title", {0, 250}, {800, 140}, 90), "PAUSE");
        ButtonAt(w, "BtnResume", {0, 20}, {600, 170}, "btn_bg_3", "RESUME", kGreen);
        // The violet shows only when the button picture is missing, since ButtonAt turns a button
        // with a picture white.
        ButtonAt(w, "BtnExit", {0, -200}, {600, 150}, "btn_bg_7", "HOME", {0.55f, 0.35f, 0.95f, 1});
        root.AddComponent<PauseGame>().animate = PopUpAnimate::SLIDEDOWN;
    });
}

}  // namespace

void ContinuePlay::RegisterPrefab() {
    RegisterContinuePlay();
}

void PauseGame::RegisterPrefab() {
    RegisterPauseGame();
}
