#pragma once
// A tile of the shop's road tab (see BallShopObject): selecting it also shows the road's large
// preview above the list.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "progression/ShopItem.h"

class RoadShopObject : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Shop/RoadShopObject";

    RoadShopObject() = default;
    RoadShopObject(const RoadShopObject& o) : Component(o) {}

    ShopItem itemInfor;
    engine::Ref<engine::gui::Image> imgItem, imgBorder;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::gui::Button> btnSelect;
    int itemId = 1;
    bool isLock = true;

    void Init();
    void OnSelect();
    void LoadBorder();
    void CheckLockItem();

    static void RegisterPrefab();

protected:
    void Awake() override;

private:
    void FindChildren();
    void Wire();
};
