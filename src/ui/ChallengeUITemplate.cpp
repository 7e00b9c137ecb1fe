// The challenge window's template on the 1080x1920 canvas, and its place in each scene: the
// title and song, the progress bar with the three caps (reward above, score below), one row
// of buttons at a time and the close button.
#include <functional>

#include "data/UIRectExtensions.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "services/AdsManager.h"
#include "ui/ChallengeUI.h"
#include "ui/RunScreenLayout.h"
#include "ui/UIBuild.h"

using engine::GameObject;
using namespace run_layout;

namespace {

// Over the scene's screens and the results (50) and mystery box (60), under the currency shop
// (80) and the interface service's popups (100).
constexpr int kSortingOrder = 70;
constexpr float kCapX = 300;  // caps 1, 2, 3 at -kCapX, 0, kCapX: the fill's 0, 0.5 and 1

// Builds one cap, counted from 0, as a child of the progress block. The caps sit 300 apart: i = 0
// gives x = -300, i = 1 gives 0 and i = 2 gives 300, which are the left end, middle and right end
// of the fill.
void Cap(GameObject& progress, int i) {
    auto& cap = UIBuild::Rect(progress, "Cap" + std::to_string(i), {240, 520});
    cap.SetLocalPosition({kCapX * static_cast<float>(i - 1), 0, 0});
    GameObject& c = cap.gameObject();
    PanelAt(c, "Dot", {0, 0}, {56, 56}, {1, 1, 1, 0.35f}, "icon_dot").raycastTarget = false;
    PanelAt(c, "Point", {0, 0}, {84, 84}, engine::Color::White(), "icon_star").raycastTarget = false;
    LabelAt(c, "Score", {0, -95}, {240, 70}, 46, "0");

    // The reward carries two looks in the same place: "Earn", a faint preview with its amount, and
    // the full-strength "Glow", "Icon" and "Done". Nothing is chosen between them here, so code
    // that shows a cap has to switch them.
    auto& reward = UIBuild::Rect(c, "Reward", {240, 260});
    reward.SetLocalPosition({0, 190, 0});
    GameObject& r = reward.gameObject();
    // The first two caps show gold and the last one the gift. The preview and the icon share this
    // sprite, so both looks agree.
    const char* sprite = i < 2 ? "icon_gold" : "icon_gift";
    auto& earn = UIBuild::Rect(r, "Earn", {240, 260});
    auto& preview = PanelAt(earn.gameObject(), "Preview", {0, 30}, {120, 120}, {1, 1, 1, 0.4f}, sprite);
    preview.raycastTarget = false;
    preview.preserveAspect = true;
    LabelAt(earn.gameObject(), "Value", {0, -75}, {240, 60}, 42, "0").color = kGold;
    auto& glow = PanelAt(r, "Glow", {0, 30}, {190, 190}, {1, 0.9f, 0.65f, 1}, "star_end_win");
    glow.raycastTarget = false;
    // The animator goes on the glow object itself, not on the cap or the reward, so a search for
    // it has to start from "Glow" or look into children.
    glow.gameObject().AddComponent<ChallengeCapAnimator>();
    auto& icon = PanelAt(r, "Icon", {0, 30}, {130, 130}, engine::Color::White(), sprite);
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    PanelAt(r, "Done", {50, -20}, {80, 80}, engine::Color::White(), "icon_check").raycastTarget = false;
}

// The fill is 600 wide around x = 0, so it runs from -300 to 300 and a fillAmount of 0.5 ends
// exactly at the middle cap. The bar behind it is 80 wider, which leaves a 40 rim at each end. A
// change to the fill's width has to go through kCapX, or the caps no longer stand where the fill
// reaches them.
void Progress(GameObject& window) {
    auto& progress = UIBuild::Rect(window, "Progress", {840, 560});
    progress.SetLocalPosition({0, 40, 0});
    GameObject& p = progress.gameObject();
    auto& bar = PanelAt(p, "Bar", {0, 0}, {2 * kCapX + 80, 70}, engine::Color::White(), "bar_bg");
    bar.type = engine::gui::Image::Type::Sliced;
    bar.raycastTarget = false;
    auto& fill = PanelAt(p, "Fill", {0, 0}, {2 * kCapX, 40}, engine::Color::White(), "loading_fill");
    fill.type = engine::gui::Image::Type::Filled;
    fill.fillMethod = engine::gui::Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    for (int i = 0; i < 3; ++i) Cap(p, i);
}

// The button's own caption is empty because it holds two alternatives: "NoAds", a centred caption,
// and "Ads", a video icon with the caption moved right. Both use the key "PLAY" and overlap, so
// one of them is to be shown at a time.
void StartButton(GameObject& window) {
    auto& b = ButtonAt(window, "BtnStartNow", {0, -390}, {600, 170}, "btn_bg_3", "", engine::Color::White());
    GameObject& go = b.gameObject();
    Localize(LabelAt(go, "NoAds", {0, 0}, {560, 150}, 60), "PLAY");
    auto& ads = UIBuild::Rect(go, "Ads", {600, 170});
    PanelAt(ads.gameObject(), "Icon", {-190, 0}, {96, 96}, engine::Color::White(), "icon_video")
        .raycastTarget = false;
    Localize(LabelAt(ads.gameObject(), "Label", {50, 0}, {400, 150}, 60), "PLAY");
}

// The icon covers x -255 to -165 and the caption -160 to 260, so a long translation has 420 units
// before it runs into the icon or leaves the 600 wide button.
void VideoButton(GameObject& window, const char* name, engine::Vector2 pos, const char* key) {
    auto& b = ButtonAt(window, name, pos, {600, 160}, "btn_bg_4", "", engine::Color::White());
    PanelAt(b.gameObject(), "Icon", {-210, 0}, {90, 90}, engine::Color::White(), "icon_video").raycastTarget =
        false;
    Localize(LabelAt(b.gameObject(), "Label", {50, 0}, {420, 140}, 54), key);
}

}  // namespace

void ChallengeUI::RegisterPrefab() {
    // A second call returns here, so callers may register without checking first.
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        auto& rt = UIBuild::RectOf(root);
        UIRectExtensions::SetAnchor(rt, AnchorPresets::StretchAll);
        // With stretched anchors the size is relative to the parent, so zero means exactly as
        // large as the canvas.
        rt.sizeDelta = {0, 0};
        // The window is the dim backdrop: it takes every touch around the panel.
        auto& window = UIBuild::Stretch(root, "Window");
        window.gameObject().AddComponent<engine::gui::Image>().color = {0, 0, 0, 0.78f};
        GameObject& w = window.gameObject();
        auto& panel = PanelAt(w, "Panel", {0, 0}, {900, 1400}, UIBuild::kPanel, "bg_popup");
        panel.type = engine::gui::Image::Type::Sliced;
        // The panel and ribbon art take no touches; these fall to the window's image behind them,
        // which keeps them from the screens below.
        panel.raycastTarget = false;
        auto& ribbon =
            PanelAt(w, "Ribbon", {0, 600}, {560, 130}, engine::Color::White(), "song_challenge_title");
        ribbon.type = engine::gui::Image::Type::Sliced;
        ribbon.raycastTarget = false;
        Localize(LabelAt(w, "Title", {0, 600}, {520, 110}, 68), "CHALLENGE");
        ButtonAt(w, "0.BtnClose", {370, 600}, {120, 120}, "icon_close", "", engine::Color::White());
        LabelAt(w, "SongName", {0, 470}, {800, 90}, 62);
        LabelAt(w, "Description", {0, 370}, {820, 110}, 42).color = kSoft;
        Progress(w);
        StartButton(w);
        // BtnClaim covers y -440 to -280 and BtnStartNow -475 to -305, so the two must not be
        // visible together. BtnDoubleRewards, -630 to -470, fits under BtnClaim with a gap of 30.
        ButtonAt(w, "BtnClaim", {0, -360}, {600, 160}, "btn_bg_3", "CLAIM", engine::Color::White());
        VideoButton(w, "BtnDoubleRewards", {0, -550}, "DOUBLE_REWARD");

        // The component comes last, when the children it may look up by name already exist. Its
        // two settings are assigned after AddComponent returns, so code that runs during that call
        // does not see them yet.
        auto& ui = root.AddComponent<ChallengeUI>();
        ui.windowAnimation = WAnimation::FADE;
        ui.moveTime = 0.25f;
    });
}

void ChallengeUI::AddToScene() {
    RegisterPrefab();
    GameObject* tpl = engine::Resources::LoadPrefab(kPrefabPath);
    // Leaving before the canvas is made means a failed load adds no empty canvas. Each call that
    // gets past this point adds another canvas and window.
    if (!tpl) return;
    auto& canvasGo = GameObject::CreateWith<engine::gui::RectTransform>("ChallengeCanvas");
    canvasGo.AddComponent<engine::gui::Canvas>().sortingOrder = kSortingOrder;
    engine::Instantiate(*tpl, &canvasGo.transform(), false);
}

void ChallengeUI::Open() {
    if (Instance)
        Instance->Init();
    else
        engine::Log("ChallengeUI: no window in this scene");
}

// The result tells the caller whether the key was used: false means no challenge window was open
// and the key is free for something else. Closing takes the same path as a tap on the close
// button.
bool ChallengeUI::CloseByBackKey() {
    if (!Instance || !Instance->isOpen()) return false;
    Instance->BtnCloseSub_Click();
    return true;
}

void ChallengeUI::LeaveIfOpen() {
    if (Instance && Instance->isOpen()) Instance->Leave();
}
