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

using engine::GameObject;
using engine::Vector2;
using engine::gui::Text;

namespace {

constexpr Vector2 kRowSize{880, 195};
constexpr Vector2 kButtonSize{250, 130};
constexpr float kButtonX = 295;

void At(engine::Component& c, float x, float y) {
    c.transform().SetLocalPosition({x, y, 0});
}

Text& LeftLabel(GameObject& parent, const char* name, Vector2 size, int fontSize) {
    Text& t = UIBuild::Label(parent, name, size, fontSize);
    t.alignment = engine::render::TextAnchor::MiddleLeft;
    return t;
}

engine::gui::Image& Quiet(engine::gui::Image& img) {
    img.raycastTarget = false;
    return img;
}

void BuildButtons(GameObject& root) {
    auto& pay = UIBuild::ButtonBox(root, "BtnPay", kButtonSize, "btn_bg_0");
    At(pay, kButtonX, 0);
    At(Quiet(UIBuild::Panel(pay.gameObject(), "Icon", {64, 64}, {1, 0.8f, 0.2f, 1}, "icon_gold")), -70, 0);
    At(UIBuild::Label(pay.gameObject(), "Value", {150, 80}, 50, "0"), 30, 0);

    auto& usd = UIBuild::ButtonBox(root, "BtnPayUSD", kButtonSize, "btn_bg_3");
    usd.gameObject().GetComponent<engine::gui::Image>()->color = shop_look::kUsd;
    At(usd, kButtonX, 0);
    UIBuild::Label(usd.gameObject(), "Value", {230, 80}, 50, "$0");

    auto& ads = UIBuild::ButtonBox(root, "BtnPayADS", kButtonSize, "btn_bg_7");
    ads.gameObject().GetComponent<engine::gui::Image>()->color = window_look::kVideo;
    At(ads, kButtonX, 0);
    At(Quiet(UIBuild::Panel(ads.gameObject(), "Video", {80, 80}, {1, 1, 1, 1}, "icon_video")), -50, 0);
    At(UIBuild::Label(ads.gameObject(), "Free", {120, 70}, 44, "FREE"), 45, 0);
    // The number of videos, as a badge on the button's corner.
    auto& count =
        Quiet(UIBuild::Panel(ads.gameObject(), "Value", {64, 64}, {0.93f, 0.3f, 0.45f, 1}, "icon_dot"));
    At(count, 110, 55);
    UIBuild::Label(count.gameObject(), "Lb", {64, 64}, 40, "1");

    Text& received = UIBuild::Label(root, "LbReceived", kButtonSize, 44, "Received");
    received.color = {0.6f, 0.9f, 0.6f, 1};
    At(received, kButtonX, 0);
}

}  // namespace

void ShopObject::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        UIBuild::RectOf(root).sizeDelta = kRowSize;
        Quiet(UIBuild::Panel(root, "Bg", kRowSize, window_look::kCard, "btn_bg_2"));
        At(Quiet(UIBuild::Panel(root, "Icon", {100, 100}, {1, 1, 1, 1}, "icon_gold")), -350, 0);
        At(LeftLabel(root, "Value", {380, 80}, 54), -80, 32);
        At(LeftLabel(root, "Type", {380, 60}, 40), -80, -38);
        BuildButtons(root);
        auto& support = UIBuild::Rect(root, "Support", kRowSize);
        At(Quiet(UIBuild::Panel(support.gameObject(), "Line_2", {840, 4}, window_look::kLine)), 0, -105);
        root.AddComponent<ShopObject>();
    });
}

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
