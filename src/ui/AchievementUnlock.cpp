/*
 * Registers the template of a window with a title, an icon, a name line and a close button, and
 * sets up a copy of it. RegisterPrefab builds the parts once; Init then prepares the window and
 * starts the entrance, which the constructor has set to slide down.
 */
#include "ui/AchievementUnlock.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "ui/RunScreenLayout.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"

using engine::GameObject;

AchievementUnlock::AchievementUnlock() {
    animate = PopUpAnimate::SLIDEDOWN;
}

void AchievementUnlock::Init() {
    // The first copy set up keeps this slot; a later one takes it only when the slot is empty.
    if (!instance) instance = this;
    SettingWindow();
    ShowPopup();
}

void AchievementUnlock::RegisterPrefab() {
    // The lookup needs the folder plus the name, while RegisterPopup takes the bare name.
    if (engine::Resources::HasPrefab(UISupport::kPopupFolder + UISupport::POPUP_ACHIEVEMENT_UNLOCK)) return;
    UISupport::RegisterPopup<AchievementUnlock>(UISupport::POPUP_ACHIEVEMENT_UNLOCK, [](GameObject& root) {
        using namespace run_layout;
        UIBuild::PopupRoot(root);
        auto& window = UIBuild::Panel(root, "Window", {820, 760}, UIBuild::kPanel, "bg_popup");
        window.type = engine::gui::Image::Type::Sliced;
        GameObject& w = window.gameObject();
        Localize(LabelAt(w, "Title", {0, 270}, {740, 110}, 68), "Congratulations");
        PanelAt(w, "Icon", {0, 60}, {220, 220}, kGold, "icon_achievement").raycastTarget = false;
        Localize(LabelAt(w, "Name", {0, -120}, {740, 90}, 52), "ACHIEVEMENTS");
        ButtonAt(w, "0.BtnClose", {0, -270}, {420, 150}, "btn_bg_3", "OK", engine::Color::White());
        root.AddComponent<AchievementUnlock>();
    });
}
