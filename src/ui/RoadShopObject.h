#pragma once
// A tile of the shop's road tab (see ShopTile): selecting it also shows the road's large
// preview above the list, dimmed and locked with the tile.

#include "ui/ShopTile.h"

class RoadShopObject : public ShopTile {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Shop/RoadShopObject";

    RoadShopObject() = default;
    RoadShopObject(const RoadShopObject& o) : ShopTile(o) {}

    void LoadBorder();

    static void RegisterPrefab();

protected:
    const Kind& kind() const override;
    std::shared_ptr<engine::gui::Sprite> ItemSprite() const override;
    void MarkSelection() override { LoadBorder(); }
    TabParts SelectIn(ShopManager& shop) override;
    engine::Vector3 PartsPlace() const override;
};
