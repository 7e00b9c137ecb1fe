#pragma once
// A tile of the shop's ball or road tab: the skin's picture, its border (marks the tile in
// view) and a lock while the skin is not unlocked. Tiles are pooled; the tab sets itemInfor
// and calls Init on every reuse.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "progression/ShopItem.h"

class BallShopObject : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Shop/BallShopObject";

    BallShopObject() = default;
    BallShopObject(const BallShopObject& o) : Component(o) {}  // a copy starts unwired

    ShopItem itemInfor;
    engine::Ref<engine::gui::Image> imgItem, imgBorder;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::gui::Button> btnSelect;
    int itemId = 1;
    bool isLock = true;

    void Init();
    // Shows this ball in the tab: every tile's border follows, then the tab's buttons.
    void OnSelect();
    void LoadArrow();
    void CheckLockItem();
    void OnEquip() {}

    static void RegisterPrefab();

protected:
    // When created: the tile's own button selects it.
    void Awake() override;

private:
    void FindChildren();
    void Wire();
};
