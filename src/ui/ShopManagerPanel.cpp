// The shop panel's parts inside the home's shop panel (the canvas is 1920 tall and at least
// 886 wide; the header covers the top 240 units and the home's tab bar the bottom 150): the
// tab bar at the top, then each tab's panel over the same area. Game logic finds the parts
// by name; the numbers here are only the look.

#include "data/LocalizationManager.h"
#include "data/TextParse.h"
#include "data/UIRectExtensions.h"
#include "engine/gui/LayoutGroup.h"
#include "ui/ShopLook.h"
#include "ui/ShopManager.h"
#include "ui/UIBuild.h"
#include "ui/UIParts.h"
#include "ui/View3DBall.h"
#include "ui/WindowLook.h"

using engine::GameObject;
using engine::Vector2;
using engine::gui::Button;
using engine::gui::Image;
using engine::gui::RectTransform;
using ui_parts::PlaceAt;

namespace {

// One size for the buttons, the SELECT caption and the SELECTED label, so whichever is shown fills
// the same box.
constexpr Vector2 kActionSize{420, 130};

// Tints the button's background and centres it at height y. The Image is used unchecked, so
// ButtonBox has to put one on the button's own object.
Button& Action(GameObject& panel, const char* name, const char* sprite, engine::Color color,
               const char* caption, float y) {
    auto& b = UIBuild::ButtonBox(panel, name, kActionSize, sprite, caption);
    b.gameObject().GetComponent<Image>()->color = color;
    PlaceAt(b, 0, y);
    return b;
}

// The unlock button carries the price: currency icon and amount.
Button& UnlockButton(GameObject& panel, float y) {
    auto& b = Action(panel, "BtnUnlock", "btn_bg_0", shop_look::kPay, "", y);
    PlaceAt(UIBuild::Panel(b.gameObject(), "Icon", {76, 76}, {1, 1, 1, 1}, "icon_gold"), -80, 0);
    PlaceAt(UIBuild::Label(b.gameObject(), "Value", {200, 90}, 56, "0"), 50, 0);
    return b;
}

// Stacks the states of a skin's action area at the same y; they overlap, so they are alternatives
// and not neighbours. Both skin tabs get the same child names, so a lookup has to start from the
// tab's own panel.
void Actions(GameObject& panel, float y) {
    UnlockButton(panel, y);
    auto& ads = Action(panel, "BtnUnlockADS", "btn_bg_7", window_look::kVideo, "", y);
    PlaceAt(UIBuild::Panel(ads.gameObject(), "Icon", {80, 80}, {1, 1, 1, 1}, "icon_video"), -110, 0);
    PlaceAt(UIBuild::Label(ads.gameObject(), "Free", {240, 90}, 52, LocalizationManager::GetString("Free")),
            40, 0);
    auto& select = Action(panel, "BtnSelect", "btn_bg_3", shop_look::kUsd, "", y);
    UIBuild::Label(select.gameObject(), "Caption", kActionSize, 52, LocalizationManager::GetString("SELECT"));
    auto& selected =
        UIBuild::Label(panel, "Selected", kActionSize, 52, LocalizationManager::GetString("SELECTED"));
    selected.color = {0.6f, 0.9f, 0.6f, 1};
    PlaceAt(selected, 0, y);
    auto& note = UIBuild::Label(panel, "Description", {860, 110}, 44, "");
    PlaceAt(note, 0, y);
    // All five start hidden, so nothing can be pressed until one is switched on. The names must
    // match those given above, because the result of Find is dereferenced directly.
    for (const char* name : {"BtnUnlock", "BtnUnlockADS", "BtnSelect", "Selected", "Description"})
        panel.transform().Find(name)->gameObject().SetActive(false);
}

RectTransform& TabPanel(GameObject& root, const char* name) {
    // The panels slide to 0; their parts sit below the tab bar.
    return UIBuild::Rect(root, name, {880, 1350});
}

void TabBar(GameObject& root) {
    auto& bar = UIBuild::Rect(root, "TabBar", {880, 130});
    bar.SetLocalPosition({0, 640, 0});
    const char* names[] = {"BtnBall", "BtnRoad", "BtnTreasure"};
    const char* keys[] = {"BALLS", "ROADS", "TREASURE"};
    for (int i = 0; i < 3; ++i) {
        auto& b = UIBuild::ButtonBox(bar.gameObject(), names[i], {286, 130}, "btn_bg_8");
        // Centres at -292, 0 and 292: with 286 wide buttons this leaves 6 units between neighbours
        // and spans -435 to 435 of the 880 wide bar.
        PlaceAt(b, -292.0f + 292.0f * static_cast<float>(i), 0);
        UIBuild::Label(b.gameObject(), "Label", {280, 100}, 46, LocalizationManager::GetString(keys[i]));
    }
}

void BallTab(GameObject& root) {
    auto& panel = TabPanel(root, "BallShop");
    auto& list = UIBuild::Rect(panel.gameObject(), "List", {848, 660});
    list.SetLocalPosition({0, 225, 0});
    auto& grid = list.gameObject().AddComponent<engine::gui::GridLayoutGroup>();
    // Four columns need 4 * 200 + 3 * 16 = 848 units, exactly the list's width, so a change to
    // cell, spacing or column count has to change the 848 too. Three rows take 632 of the 660
    // height.
    grid.cellSize = {200, 200};
    grid.spacing = {16, 16};
    grid.constraint = engine::gui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    grid.childAlignment = engine::render::TextAnchor::UpperCenter;
    Actions(panel.gameObject(), -680);
}

void RoadTab(GameObject& root) {
    auto& panel = TabPanel(root, "RoadShop");
    auto& frame = UIBuild::Rect(panel.gameObject(), "Preview", {600, 480});
    frame.SetLocalPosition({0, 265, 0});
    // The preview pictures take no raycasts, so they do not catch presses.
    UIBuild::Panel(frame.gameObject(), "Road", {480, 480}, {1, 1, 1, 1}, "road_buy_0").raycastTarget = false;
    auto& lock = UIBuild::Panel(frame.gameObject(), "Lock", {120, 120}, {1, 1, 1, 1}, "btn_locked");
    lock.raycastTarget = false;
    lock.gameObject().SetActive(false);

    auto& scrollRt = UIBuild::Rect(panel.gameObject(), "Scroll", {880, 250});
    scrollRt.SetLocalPosition({0, -195, 0});
    auto& viewport = UIBuild::Stretch(scrollRt.gameObject(), "Viewport");
    // The strip covers -70 to -320, and the 130 tall buttons centred at -385 begin right at its
    // lower edge.
    window_look::ScrollContent(viewport, scrollRt.gameObject(), "List", {60, 250}, false);
    Actions(panel.gameObject(), -385);
}

void TreasureTab(GameObject& root) {
    auto& panel = TabPanel(root, "TreasureShop");
    auto& viewport = UIBuild::Rect(panel.gameObject(), "Viewport", {880, 1160});
    viewport.SetLocalPosition({0, -10, 0});
    // The list starts with no height. The viewport spans 570 to -590 and so ends 50 units above
    // the VIP button, whose top is at -640.
    auto& list = window_look::ScrollContent(viewport, viewport.gameObject(), "List", {880, 0}, true);
    const std::pair<const char*, const char*> titles[] = {
        {"TitleDiamond", "Diamonds"}, {"TitleGold", "Golds"}, {"TitleLive", "Lives"}};
    // The titles are children of the list, so they move with the rows when it scrolls; their
    // height of 200 equals ShopManager::titleDistance.
    for (const auto& [name, key] : titles) {
        auto& t = UIBuild::Label(list.gameObject(), name, {880, 200}, 64,
                                 ToUpper(LocalizationManager::GetString(key)));
        t.color = {1, 0.85f, 0.35f, 1};
    }
    auto& vip = UIBuild::ButtonBox(panel.gameObject(), "BtnPayVIP", {600, 130}, "btn_bg_5");
    PlaceAt(vip, 0, -705);
    PlaceAt(UIBuild::Panel(vip.gameObject(), "Icon", {90, 90}, {1, 1, 1, 1}, "icon_vip"), -200, 0);
    PlaceAt(UIBuild::Label(vip.gameObject(), "Label", {200, 90}, 52, LocalizationManager::GetString("VIP")),
            -40, 0);
    PlaceAt(UIBuild::Label(vip.gameObject(), "Price", {200, 90}, 52, "$0"), 170, 0);
}

}  // namespace

// The component goes on last, when the parts it finds by name already exist; added earlier, it
// could search an empty panel. It sits on the new ShopManager object below the given panel, not on
// the panel itself.
ShopManager& ShopManager::BuildPanel(GameObject& panel) {
    auto& root = UIBuild::Stretch(panel, "ShopManager");
    TabBar(root.gameObject());
    BallTab(root.gameObject());
    RoadTab(root.gameObject());
    TreasureTab(root.gameObject());
    View3DBall::Build(root.gameObject());
    return root.gameObject().AddComponent<ShopManager>();
}
