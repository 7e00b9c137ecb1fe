#pragma once
// The older purchase window: every catalogue row as a plain row (an icon, the name, a video
// button for video rows, a price for real-money rows) under a title. It is a window of each
// scene, kept hidden; no screen opens it now and its rows buy nothing.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "ui/SettingUI.h"

class PurchaseShop : public SettingUI {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Shop/PurchaseShop";
    static constexpr const char* kRowTag = "ShopItem";
    static inline engine::Ref<PurchaseShop> Instance;

    static constexpr float startY = 430, stepY = 165, titleDistance = 150;

    PurchaseShop() = default;
    PurchaseShop(const PurchaseShop& o) : SettingUI(o) {}

    engine::Ref<engine::Transform> contentParent;
    int processId = -1;  // the row a legacy row button chose; nothing reads it
    engine::Ref<engine::Transform> title;
    engine::Ref<engine::gui::Button> btnCloseSub;

    // Shows the window and lists the whole catalogue again, rows "shop_<n>" tagged kRowTag.
    void Init();

    static void RegisterPrefab();
    // Puts the hidden window under the scene's shop canvas.
    static void AddTo(engine::Transform& canvas);

protected:
    // When created: becomes Instance while none is alive, finds its parts; the window waits hidden.
    void Awake() override;

private:
    void FindParts();
    void AddRow(int index, float y, float width);

    bool partsFound_ = false;
};
