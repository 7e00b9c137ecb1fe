#pragma once
// A tile of the shop's ball tab (see ShopTile): the selected tile wears the active border, and
// the tab's parts sit lower on narrow screens.

#include "ui/ShopTile.h"

class BallShopObject : public ShopTile {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Shop/BallShopObject";

    BallShopObject() = default;
    BallShopObject(const BallShopObject& o) : ShopTile(o) {}

    void LoadArrow();
    void OnEquip() {}

    static void RegisterPrefab();

protected:
    const Kind& kind() const override;
    std::shared_ptr<engine::gui::Sprite> ItemSprite() const override;
    void MarkSelection() override { LoadArrow(); }
    TabParts SelectIn(ShopManager& shop) override;
    engine::Vector3 PartsPlace() const override;
};
