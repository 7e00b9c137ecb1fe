// The shop row template: an 880 x 195 card (rows sit 215 apart), what the row gives on the
// left, one of three pay buttons (or the "received" note) on the right. Game logic finds every
// part by name; the numbers here are only the look.

#include "data/ObjectPool.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "ui/ShopLook.h"
#include "ui/ShopObject.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"
#include "ui/UIParts.h"

using engine::GameObject;
using engine::Vector2;
using engine::gui::Text;
using ui_parts::LeftLabel;
using ui_parts::PassTouches;
using ui_parts::PlaceAt;

namespace {

// Offsets in this template read from the row's middle, so x runs from -440 to 440. A button 250
// wide at 295 covers 170 to 420, and the 380 wide labels at -80 end at 110, which leaves a 60 gap
// between text and button.
constexpr Vector2 kRowSize{880, 195};
constexpr Vector2 kButtonSize{250, 130};
constexpr float kButtonX = 295;

// All three buttons and the received note are built on the same spot and none is hidden here, so
// the row's own code has to leave just one of them showing.
void BuildButtons(GameObject& root) {
    auto& pay = UIBuild::ButtonBox(root, "BtnPay", kButtonSize, "btn_bg_0");
    PlaceAt(pay, kButtonX, 0);
    PlaceAt(PassTouches(UIBuild::Panel(pay.gameObject(), "Icon", {64, 64}, {1, 0.8f, 0.2f, 1}, "icon_gold")),
            -70, 0);
    PlaceAt(UIBuild::Label(pay.gameObject(), "Value", {150, 80}, 50, "0"), 30, 0);

    auto& usd = UIBuild::ButtonBox(root, "BtnPayUSD", kButtonSize, "btn_bg_3");
    usd.gameObject().GetComponent<engine::gui::Image>()->color = shop_look::kUsd;
    PlaceAt(usd, kButtonX, 0);
    UIBuild::Label(usd.gameObject(), "Value", {230, 80}, 50, "$0");

    auto& ads = UIBuild::ButtonBox(root, "BtnPayADS", kButtonSize, "btn_bg_7");
    ads.gameObject().GetComponent<engine::gui::Image>()->color = window_look::kVideo;
    PlaceAt(ads, kButtonX, 0);
    PlaceAt(PassTouches(UIBuild::Panel(ads.gameObject(), "Video", {80, 80}, {1, 1, 1, 1}, "icon_video")), -50,
            0);
    PlaceAt(UIBuild::Label(ads.gameObject(), "Free", {120, 70}, 44, "FREE"), 45, 0);
    // The number of videos, as a badge on the button's corner.
    auto& count =
        PassTouches(UIBuild::Panel(ads.gameObject(), "Value", {64, 64}, {0.93f, 0.3f, 0.45f, 1}, "icon_dot"));
    // Half of 64 added to 110 and 55 gives 142 and 87, past the button's half size of 125 and 65,
    // so the badge overhangs the corner.
    PlaceAt(count, 110, 55);
    // On the other two buttons Value is the text itself. Here Value is the badge picture and the
    // number sits one level deeper, in Value/Lb.
    UIBuild::Label(count.gameObject(), "Lb", {64, 64}, 40, "1");

    Text& received = UIBuild::Label(root, "LbReceived", kButtonSize, 44, "Received");
    received.color = {0.6f, 0.9f, 0.6f, 1};
    PlaceAt(received, kButtonX, 0);
}

}  // namespace

void ShopObject::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        UIBuild::RectOf(root).sizeDelta = kRowSize;
        PassTouches(UIBuild::Panel(root, "Bg", kRowSize, window_look::kCard, "btn_bg_2"));
        PlaceAt(PassTouches(UIBuild::Panel(root, "Icon", {100, 100}, {1, 1, 1, 1}, "icon_gold")), -350, 0);
        PlaceAt(LeftLabel(root, "Value", {380, 80}, 54), -80, 32);
        PlaceAt(LeftLabel(root, "Type", {380, 60}, 40), -80, -38);
        BuildButtons(root);
        auto& support = UIBuild::Rect(root, "Support", kRowSize);
        // At -105 the line lies below the card's lower edge (-97.5), inside the 20 gap that
        // separates it from the next row.
        PlaceAt(PassTouches(UIBuild::Panel(support.gameObject(), "Line_2", {840, 4}, window_look::kLine)), 0,
                -105);
        // Added last, so the named children already exist when the component first looks for them.
        root.AddComponent<ShopObject>();
    });
}

// Registers the template on first use and returns its row component. The result is null when the
// prefab or the component is missing, so callers must check it.
ShopObject* ShopObject::PooledTemplate() {
    RegisterPrefab();
    engine::GameObject* tpl = engine::Resources::LoadPrefab(kPrefabPath);
    ShopObject* row = tpl ? tpl->GetComponent<ShopObject>() : nullptr;
    if (!row) {
        engine::Log("ShopObject: no row template");
        return nullptr;
    }
    ObjectPoolExtensions::CreatePool(row, 10);
    return row;
}
