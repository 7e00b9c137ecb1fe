// The mystery-box window's template on the 1080x1920 canvas: the title, the box with its
// count badge, the two reward slots, one action button at a time and the close button.
#include "app/UIRectExtensions.h"
#include "engine/assets/Resources.h"
#include "ui/BoxAnimator.h"
#include "ui/MisteryBoxReward.h"
#include "ui/RunScreenLayout.h"
#include "ui/UIBuild.h"

using engine::GameObject;
using namespace run_layout;

namespace {

void Box(GameObject& window) {
    auto& box = PanelAt(window, "Box", {0, 250}, {400, 400}, {0.75f, 0.5f, 1, 1}, "icon_giftbox");
    box.raycastTarget = false;
    box.preserveAspect = true;
    auto& glow = PanelAt(box.gameObject(), "Glow", {0, 0}, {520, 520}, {1, 0.85f, 0.3f, 0.5f}, "icon_dot");
    glow.raycastTarget = false;
    box.gameObject().AddComponent<BoxAnimator>();

    auto& badge = PanelAt(window, "BoxNumber", {180, 420}, {120, 120}, {0.98f, 0.3f, 0.45f, 1}, "icon_dot");
    badge.raycastTarget = false;
    LabelAt(badge.gameObject(), "Value", {0, 0}, {120, 110}, 60, "1");
}

void RewardSlots(GameObject& window) {
    auto& earn = UIBuild::Rect(window, "Earn", {800, 260});
    earn.SetLocalPosition({0, -110, 0});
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
    auto& b = ButtonAt(window, name, {0, -470}, {560, 170}, "btn_bg_4", "", kVideo);
    PanelAt(b.gameObject(), "Icon", {-200, 0}, {90, 90}, engine::Color::White(), "icon_video").raycastTarget =
        false;
    auto& label = LabelAt(b.gameObject(), "Label", {50, 0}, {380, 140}, 56);
    if (key) Localize(label, key);
}

}  // namespace

void MisteryBoxReward::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        auto& rt = UIBuild::RectOf(root);
        UIRectExtensions::SetAnchor(rt, AnchorPresets::StretchAll);
        rt.sizeDelta = {0, 0};
        // The window is the dim backdrop over the results: it takes every touch around the panel.
        auto& window = UIBuild::Stretch(root, "Window");
        window.gameObject().AddComponent<engine::gui::Image>().color = {0, 0, 0, 0.78f};
        GameObject& w = window.gameObject();
        auto& panel = PanelAt(w, "Panel", {0, 60}, {840, 1380}, UIBuild::kPanel, "bg_popup");
        panel.type = engine::gui::Image::Type::Sliced;
        panel.raycastTarget = false;
        Localize(LabelAt(w, "Title", {0, 640}, {640, 120}, 76), "MYSTERY_BOX");
        Box(w);
        RewardSlots(w);
        LabelAt(w, "Description1", {0, -290}, {800, 90}, 46);
        LabelAt(w, "Description2", {0, -290}, {800, 90}, 46);
        ButtonAt(w, "BtnOpenNow", {0, -470}, {560, 170}, "btn_bg_2", "OpenNow", kGreen);
        VideoButton(w, "BtnOpenNowAds", nullptr);
        VideoButton(w, "BtnDoubleReward", "DOUBLE_REWARD");
        ButtonAt(w, "0.BtnClose", {340, 650}, {120, 120}, "icon_close", "", {0.35f, 0.4f, 0.6f, 1});

        auto& box = root.AddComponent<MisteryBoxReward>();
        box.windowAnimation = WAnimation::FADE;
        box.moveTime = 0.25f;
    });
}
