// The achievement row template: an 880 x 195 card (rows sit 215 apart). Left the counter's
// icon, then the name over the progress and the reward, right the claim button or the "Done"
// mark, and between them the rating row's store button. Game logic finds every part by name;
// the numbers here are only the look.

#include "engine/assets/Resources.h"
#include "ui/AchievementObject.h"
#include "ui/HomeStyle.h"
#include "ui/RunScreenLayout.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"

using engine::GameObject;
using engine::Vector2;
using engine::gui::Image;
using engine::gui::Text;

namespace {

constexpr Vector2 kRowSize{880, 195};
constexpr float kRightX = 330;
constexpr float kLineY = -55;  // the progress and reward line
constexpr engine::Color kLocked{0.62f, 0.62f, 0.72f, 1};

void At(engine::Component& c, float x, float y) {
    c.transform().SetLocalPosition({x, y, 0});
}

Image& Quiet(Image& img) {
    img.raycastTarget = false;
    return img;
}

Text& LeftLabel(GameObject& parent, const char* name, Vector2 size, int fontSize) {
    Text& t = UIBuild::Label(parent, name, size, fontSize);
    t.alignment = engine::render::TextAnchor::MiddleLeft;
    return t;
}

// An amount with its currency icon; the locked form is drawn greyed.
void EarnGroup(GameObject& root, const char* name, bool locked) {
    auto& group = UIBuild::Rect(root, name, {190, 60});
    At(group, 0, kLineY);
    auto& icon = Quiet(UIBuild::Panel(group.gameObject(), "Icon", {56, 56}, {1, 1, 1, 1}, "icon_gold"));
    if (locked) icon.color.a = 0.6f;
    At(icon, -62, 0);
    Text& value = LeftLabel(group.gameObject(), "Value", {130, 56}, 40);
    value.color = locked ? kLocked : run_layout::kGold;
    At(value, 35, 0);
}

engine::gui::Button& RowButton(GameObject& root, const char* name, Vector2 pos, Vector2 size,
                               const char* sprite, const char* key, engine::Color color) {
    auto& b = run_layout::ButtonAt(root, name, pos, size, sprite, key, color);
    if (auto* caption = b.transform().Find("Text"))
        if (auto* t = caption->gameObject().GetComponent<Text>()) {
            // Long captions in some languages shrink to the button, never below readable size.
            t->resizeTextForBestFit = true;
            t->resizeTextMinSize = 40;
            t->resizeTextMaxSize = t->fontSize;
        }
    return b;
}

}  // namespace

void AchievementObject::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        UIBuild::RectOf(root).sizeDelta = kRowSize;
        Quiet(UIBuild::Panel(root, "Bg", kRowSize, window_look::kCard, "btn_bg_2"));
        At(Quiet(UIBuild::Panel(root, "Icon", {110, 110}, {1, 1, 1, 1}, "achi_0")), -365, 0);

        Text& name = LeftLabel(root, "Name", {380, 100}, 40);
        At(name, -110, 35);
        run_layout::Localize(name, "");  // the row sets its key
        Text& status = LeftLabel(root, "LbLockStatus", {200, 56}, 40);
        status.color = home_style::kTextDim;
        At(status, -200, kLineY);

        EarnGroup(root, "Earn", false);
        EarnGroup(root, "EarnLock", true);
        At(Quiet(UIBuild::Panel(root, "EarnSpecial", {80, 80}, {1, 1, 1, 1}, "icon_earn_ball")), 0, kLineY);
        auto& specialLock =
            Quiet(UIBuild::Panel(root, "EarnSpecialLock", {80, 80}, {1, 1, 1, 0.6f}, "icon_earn_ball"));
        At(specialLock, 0, kLineY);

        RowButton(root, "BtnClaim", {kRightX, 0}, {200, 130}, "btn_bg_3", "CLAIM", run_layout::kGreen);
        auto& done = UIBuild::Rect(root, "Done", {200, 130});
        At(done, kRightX, 0);
        At(Quiet(UIBuild::Panel(done.gameObject(), "Check", {64, 64}, run_layout::kGreen, "icon_check")), -60,
           0);
        Text& doneText = LeftLabel(done.gameObject(), "Text", {130, 60}, 40);
        run_layout::Localize(doneText, "Done");
        doneText.color = run_layout::kGreen;
        At(doneText, 35, 0);

        auto& special =
            RowButton(root, "BtnSpecial", {150, 0}, {130, 130}, "btn_bg_0", "", run_layout::kGold);
        At(Quiet(UIBuild::Panel(special.gameObject(), "Star", {76, 76}, {1, 1, 1, 1}, "icon_star")), 0, 0);
        special.gameObject().SetActive(false);

        root.AddComponent<AchievementObject>();
    });
}
