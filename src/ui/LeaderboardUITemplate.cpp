// The board window's template: a dim backdrop over the whole canvas, an 860 x 1560 panel with
// the title, the two tabs, an 840 x 1000 list (rows 820 wide, 220 apart, scaled by the width
// ratio), the loading mark and the player's own score band, and the close button on the
// panel's corner. Game logic finds every part by name.

#include "engine/assets/Resources.h"
#include "engine/gui/Mask.h"
#include "engine/gui/ScrollRect.h"
#include "ui/HomeStyle.h"
#include "ui/LeaderboardObject.h"
#include "ui/LeaderboardUI.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"

using engine::GameObject;

void LeaderboardUI::RegisterPrefab() {
    LeaderboardObject::RegisterPrefab();
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        auto& window = window_look::WindowRoot(root, {0, 0, 0, 0.75f});

        auto& bg = UIBuild::Panel(window.gameObject(), "Background", {860, 1560}, home_style::kCard,
                                  "bg_shop_other");
        bg.transform().SetLocalPosition({0, -20, 0});
        GameObject& panel = bg.gameObject();
        auto& title = UIBuild::Label(panel, "Title", {560, 110}, 72, "");
        title.transform().SetLocalPosition({0, 690, 0});

        auto tab = [&panel](const char* name, float x, const char* sprite, const char* key) {
            auto& b = UIBuild::ButtonBox(panel, name, {380, 130}, sprite);
            b.transform().SetLocalPosition({x, 560, 0});
            home_style::Localize(UIBuild::Label(b.gameObject(), "Text", {360, 110}, 54, key), key);
        };
        tab("BtnGlobal", -200, "btn_bg_8", "GLOBAL");
        tab("BtnFriend", 200, "btn_bg_6", "FRIENDS");

        auto& viewport = UIBuild::Rect(panel, "Viewport", {840, 1000});
        viewport.SetLocalPosition({0, -20, 0});
        viewport.gameObject().AddComponent<engine::gui::Image>().color = {0, 0, 0, 0};  // drags anywhere
        viewport.gameObject().AddComponent<engine::gui::RectMask2D>();
        auto& content = UIBuild::Rect(viewport.gameObject(), "Content", {840, 0});
        auto& scroll = viewport.gameObject().AddComponent<engine::gui::ScrollRect>();
        scroll.horizontal = false;
        scroll.viewport = viewport;
        scroll.content = content;

        auto& loading = UIBuild::Label(panel, "Loading", {400, 100}, 64, "...");
        loading.transform().SetLocalPosition({0, -20, 0});
        loading.gameObject().SetActive(false);

        auto& band = UIBuild::Panel(panel, "YourScore", {840, 150}, home_style::kBar);
        band.raycastTarget = false;
        band.transform().SetLocalPosition({0, -640, 0});
        for (const auto& [name, y] : {std::pair{"Line1", 73.0f}, std::pair{"Line2", -73.0f}}) {
            auto& line = UIBuild::Panel(band.gameObject(), name, {840, 4}, home_style::kCyan);
            line.raycastTarget = false;
            line.transform().SetLocalPosition({0, y, 0});
        }
        UIBuild::Label(band.gameObject(), "Score", {800, 110}, 56, "Score : 0");

        auto& close = UIBuild::ButtonBox(window.gameObject(), "0.BtnClose", {130, 130}, "btn_close", "X");
        close.transform().SetLocalPosition({360, 730, 0});  // inside the narrowest phone canvas

        root.AddComponent<LeaderboardUI>();
    });
}
