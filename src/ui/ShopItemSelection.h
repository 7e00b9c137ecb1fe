#pragma once
// The older shop row's button (the built-in template "Prefabs/ShopItem"): the older windows
// name their rows "shop_<n>" or "free_<n>" after catalogue row n, and a press on a row priced
// with a video makes n that window's chosen row. Nothing acts on the choice.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"

class ShopItemSelection : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "Prefabs/ShopItem";

    ShopItemSelection() = default;
    ShopItemSelection(const ShopItemSelection& o) : Component(o) {}  // a copy starts unwired

    engine::Ref<engine::gui::Button> purchaseButton;

    // Reads the row from the object's name; a name that is no catalogue row is logged.
    void OnClick();

    // The row: an icon, the name, a video button and a price button, in that order.
    static void RegisterPrefab();

protected:
    // First frame: the object's own button is wired.
    void Start() override;
};
