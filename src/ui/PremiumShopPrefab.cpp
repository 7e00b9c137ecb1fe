// The currency shop's template: a dim backdrop over the whole canvas, a 936 x 1324 panel with
// the title and the balance line above a 1100-tall list (rows 880 wide, 215 apart) and the
// close button on the panel's corner. Game logic finds every part by name.

#include "engine/assets/Resources.h"
#include "ui/PremiumShop.h"
#include "ui/ShopObject.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"

using engine::GameObject;

void PremiumShop::RegisterPrefab() {
    ShopObject::RegisterPrefab();
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        auto& window = window_look::WindowRoot(root, {0, 0, 0, 0});  // the fade darkens it

        auto& bg = UIBuild::Panel(window.gameObject(), "Background", {936, 1324}, window_look::kCard,
                                  "bg_shop_other");
        bg.transform().SetLocalPosition({0, 30, 0});
        auto& title = UIBuild::Label(bg.gameObject(), "Title", {700, 110}, 72, "");
        title.transform().SetLocalPosition({0, 590, 0});

        auto& balance = UIBuild::Panel(bg.gameObject(), "Currency", {340, 90}, {0, 0, 0, 0.35f}, "bar_bg");
        balance.raycastTarget = false;
        balance.transform().SetLocalPosition({0, 495, 0});
        auto& icon = UIBuild::Panel(balance.gameObject(), "Icon", {76, 76}, {1, 1, 1, 1}, "icon_diamond");
        icon.raycastTarget = false;
        icon.transform().SetLocalPosition({-120, 0, 0});
        UIBuild::Label(balance.gameObject(), "Value", {220, 80}, 52, "0")
            .transform()
            .SetLocalPosition({30, 0, 0});

        auto& viewport = UIBuild::Rect(bg.gameObject(), "Viewport", {900, 1100});
        viewport.SetLocalPosition({0, -95, 0});
        window_look::ScrollContent(viewport, viewport.gameObject(), "Content", {900, 0}, true);

        auto& close = UIBuild::ButtonBox(window.gameObject(), "0.BtnClose", {130, 130}, "btn_close", "X");
        close.transform().SetLocalPosition({370, 620, 0});  // inside the narrowest phone canvas

        root.AddComponent<PremiumShop>();
    });
}
