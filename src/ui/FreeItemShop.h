#pragma once
// The older free-items window: every catalogue row of the FREE shop type as a shop row. It is a
// window of each scene, kept hidden; no screen opens it now (the currency shop's free list
// replaced it).

#include <vector>

#include "data/ShopItem.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "ui/SettingUI.h"

class ShopObject;

class FreeItemShop : public SettingUI {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Shop/FreeItemShop";
    static inline engine::Ref<FreeItemShop> Instance;

    static constexpr float startY = 430, stepY = 165, titleDistance = 150;
    static constexpr float shopItemHeight = 150, shopItemDistance = 20;

    FreeItemShop() = default;
    FreeItemShop(const FreeItemShop& o) : SettingUI(o) {}

    engine::Ref<engine::Transform> contentParent;
    int processId = -1;  // the row a legacy row button chose; nothing reads it
    engine::Ref<engine::gui::Button> btnCloseSub;
    std::vector<ShopItem> listFreeItem;
    engine::Ref<engine::gui::RectTransform> shopList;
    engine::Ref<ShopObject> freeItemPrefab;
    std::vector<engine::Ref<ShopObject>> allShopItem;

    // Shows the window with the FREE rows, 170 apart at the width ratio's scale.
    void Init();
    void BtnCloseSub_Click();

    static void RegisterPrefab();
    // Puts the hidden window under the scene's shop canvas.
    static void AddTo(engine::Transform& canvas);

protected:
    // When created: becomes Instance while none is alive; the window waits hidden.
    void Awake() override;

private:
    void FindParts();

    bool partsFound_ = false;
};
