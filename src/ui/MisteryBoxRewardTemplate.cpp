// The mystery-box window's template on the 1080x1920 canvas: the title, the box with its
// count badge, the two reward slots, one action button at a time and the close button.
#include "engine/assets/Resources.h"
#include "ui/BoxAnimator.h"
#include "ui/MisteryBoxReward.h"
#include "ui/RunScreenLayout.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"

using engine::GameObject;
using namespace run_layout;

namespace {

// The glow is 420 units square behind a 360 body, so a rim of 30 shows on each side. Both images
// give up raycasts, so neither takes a tap meant for something else.
void Box(GameObject& window) {
    // The glow is drawn first, behind the box's body.
    auto& box = UIBuild::Rect(window, "Box", {360, 360});
    box.SetLocalPosition({0, 270, 0});
    auto& glow =
        PanelAt(box.gameObject(), "Glow", {0, 0}, {420, 420}, engine::Color::White(), "star_end_win");
    glow.raycastTarget = false;
    glow.color = {1, 0.9f, 0.65f, 1};
    auto& body =
        PanelAt(box.gameObject(), "Body", {0, 0}, {360, 360}, engine::Color::White(), "icon_giftbox");
    body.raycastTarget = false;
    body.preserveAspect = true;
    box.gameObject().AddComponent<BoxAnimator>();

    // The badge is a child of the window, not of the box, so nothing done to the box's own
    // transform carries it along. At (170, 410) it sits over the box's upper right corner, which
    // is at (180, 450).
    auto& badge = PanelAt(window, "BoxNumber", {170, 410}, {120, 120}, {0.98f, 0.3f, 0.45f, 1}, "icon_dot");
    badge.raycastTarget = false;
    LabelAt(badge.gameObject(), "Value", {0, 0}, {120, 110}, 60, "1");
}

void RewardSlots(GameObject& window) {
    auto& earn = UIBuild::Rect(window, "Earn", {800, 260});
    earn.SetLocalPosition({0, -130, 0});
    // Each pair is a slot's object name and its x. Slots 280 wide at -200 and 200 cover -340..-60
    // and 60..340, which leaves a gap of 120 between them.
    for (auto [name, x] : {std::pair{"0", -200.0f}, std::pair{"1", 200.0f}}) {
        auto& slot = UIBuild::Rect(earn.gameObject(), name, {280, 260});
        slot.SetLocalPosition({x, 0, 0});
        PanelAt(slot.gameObject(), "Icon", {0, 0}, {90, 90}, engine::Color::White(), "icon_gold")
            .raycastTarget = false;
        LabelAt(slot.gameObject(), "Value", {0, -110}, {280, 90}, 66, "+0").color = kGold;
    }
}

// A video button: its icon and its "Label".
void VideoButton(GameObject& window, const char* name, const char* key) {
    // The button's own caption stays empty because the text is a separate label, shifted right to
    // make room for the icon. The icon ends at x = -155 and the label starts at -140, so they
    // don't overlap.
    auto& b = ButtonAt(window, name, {0, -470}, {560, 170}, "btn_bg_4", "", engine::Color::White());
    PanelAt(b.gameObject(), "Icon", {-200, 0}, {90, 90}, engine::Color::White(), "icon_video").raycastTarget =
        false;
    auto& label = LabelAt(b.gameObject(), "Label", {50, 0}, {380, 140}, 56);
    // A null key leaves the label without a localized text, as for "BtnOpenNowAds".
    if (key) Localize(label, key);
}

}  // namespace

void MisteryBoxReward::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        // The window is the dim backdrop over the results.
        GameObject& w = window_look::WindowRoot(root, {0, 0, 0, 0.78f}).gameObject();
        // The panel is built before the other widgets so that they are drawn over it. Sliced keeps
        // the sprite's borders unstretched at this size.
        auto& panel = PanelAt(w, "Panel", {0, 0}, {840, 1300}, UIBuild::kPanel, "bg_popup");
        panel.type = engine::gui::Image::Type::Sliced;
        panel.raycastTarget = false;
        Localize(LabelAt(w, "Title", {0, 560}, {520, 120}, 72), "MYSTERY_BOX");
        Box(w);
        RewardSlots(w);
        // Both descriptions share one place and size, as do the three action buttons below.
        // Nothing here hides any of them, so code that shows the window has to pick one of each.
        LabelAt(w, "Description1", {0, -290}, {800, 90}, 46);
        LabelAt(w, "Description2", {0, -290}, {800, 90}, 46);
        ButtonAt(w, "BtnOpenNow", {0, -470}, {560, 170}, "btn_bg_3", "OpenNow", engine::Color::White());
        VideoButton(w, "BtnOpenNowAds", nullptr);
        VideoButton(w, "BtnDoubleReward", "DOUBLE_REWARD");
        ButtonAt(w, "0.BtnClose", {330, 560}, {120, 120}, "icon_close", "", engine::Color::White());

        auto& box = root.AddComponent<MisteryBoxReward>();
        box.windowAnimation = WAnimation::FADE;
        box.moveTime = 0.25f;
    });
}
