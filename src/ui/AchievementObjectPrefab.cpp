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
#include "ui/UIParts.h"

using engine::GameObject;
using engine::Vector2;
using engine::gui::Image;
using engine::gui::Text;
using ui_parts::LeftLabel;
using ui_parts::PassTouches;
using ui_parts::PlaceAt;

namespace {

constexpr Vector2 kRowSize{880, 195};
constexpr float kRightX = 330;
constexpr float kLineY = -55;  // the progress and reward line
constexpr engine::Color kLocked{0.62f, 0.62f, 0.72f, 1};

// An amount with its currency icon; the locked form is drawn greyed.
void EarnGroup(GameObject& root, const char* name, bool locked) {
    auto& group = UIBuild::Rect(root, name, {190, 60});
    PlaceAt(group, 0, kLineY);
    auto& icon = PassTouches(UIBuild::Panel(group.gameObject(), "Icon", {56, 56}, {1, 1, 1, 1}, "icon_gold"));
    if (locked) icon.color.a = 0.6f;
    PlaceAt(icon, -62, 0);
    Text& value = LeftLabel(group.gameObject(), "Value", {130, 56}, 40);
    value.color = locked ? kLocked : run_layout::kGold;
    PlaceAt(value, 35, 0);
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
        PassTouches(UIBuild::Panel(root, "Bg", kRowSize, window_look::kCard, "btn_bg_2"));
        PlaceAt(PassTouches(UIBuild::Panel(root, "Icon", {110, 110}, {1, 1, 1, 1}, "achi_0")), -365, 0);

        Text& name = LeftLabel(root, "Name", {380, 100}, 40);
        PlaceAt(name, -110, 35);
        run_layout::Localize(name, "");  // the row sets its key
        Text& status = LeftLabel(root, "LbLockStatus", {200, 56}, 40);
        status.color = home_style::kTextDim;
        PlaceAt(status, -200, kLineY);

        EarnGroup(root, "Earn", false);
        EarnGroup(root, "EarnLock", true);
        PlaceAt(PassTouches(UIBuild::Panel(root, "EarnSpecial", {80, 80}, {1, 1, 1, 1}, "icon_earn_ball")), 0,
                kLineY);
        auto& specialLock =
            PassTouches(UIBuild::Panel(root, "EarnSpecialLock", {80, 80}, {1, 1, 1, 0.6f}, "icon_earn_ball"));
        PlaceAt(specialLock, 0, kLineY);

        RowButton(root, "BtnClaim", {kRightX, 0}, {200, 130}, "btn_bg_3", "CLAIM", run_layout::kGreen);
        auto& done = UIBuild::Rect(root, "Done", {200, 130});
        PlaceAt(done, kRightX, 0);
        PlaceAt(PassTouches(
                    UIBuild::Panel(done.gameObject(), "Check", {64, 64}, run_layout::kGreen, "icon_check")),
                -60, 0);
        Text& doneText = LeftLabel(done.gameObject(), "Text", {130, 60}, 40);
        run_layout::Localize(doneText, "Done");
        doneText.color = run_layout::kGreen;
        PlaceAt(doneText, 35, 0);

        auto& special =
            RowButton(root, "BtnSpecial", {150, 0}, {130, 130}, "btn_bg_0", "", run_layout::kGold);
        PlaceAt(
            PassTouches(UIBuild::Panel(special.gameObject(), "Star", {76, 76}, {1, 1, 1, 1}, "icon_star")), 0,
            0);
        special.gameObject().SetActive(false);

        root.AddComponent<AchievementObject>();
    });
}
