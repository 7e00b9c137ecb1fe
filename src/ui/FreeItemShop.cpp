/*
 * Shows a window with the free entries of the shop list. Awake connects the parts and hides the
 * window; Init shows it, filters the list and places one pooled row per entry. The rows on show
 * are tracked in allShopItem and go back to the pool on closing or before the next listing. AddTo
 * puts a copy of the registered template under a canvas.
 */
#include "ui/FreeItemShop.h"

#include "data/GSetting.h"
#include "data/ObjectPool.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/gui/Mask.h"
#include "ui/ShopObject.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"

using engine::GameObject;
using engine::gui::RectTransform;
using window_look::ChildOf;

void FreeItemShop::Awake() {
    if (!Instance) Instance = this;
    SettingWindow();
    FindParts();
    if (window) window->gameObject().SetActive(false);  // hidden until Init
}

// Called from both Awake and Init, but the flag lets the work happen once, so the close button
// gets a single listener. While there is no window the flag stays clear and a later call can try
// again.
void FreeItemShop::FindParts() {
    if (partsFound_ || !window) return;
    partsFound_ = true;
    shopList = ChildOf<RectTransform>(window.get(), "1.Scroll/Viewport/Content");
    contentParent = shopList ? &shopList->transform() : nullptr;
    btnCloseSub = ChildOf<engine::gui::Button>(window.get(), "0.BtnClose");
    if (btnCloseSub) btnCloseSub->onClick.AddListener([this] { BtnCloseSub_Click(); });
    if (!freeItemPrefab) freeItemPrefab = ShopObject::PooledTemplate();
}

void FreeItemShop::Init() {
    FindParts();
    if (!window || !shopList || !freeItemPrefab) {
        engine::Log("FreeItemShop: no window, list or row template");
        return;
    }
    ShowUI();
    listFreeItem.clear();
    for (const ShopItem& row : GSetting::ListShopItem)
        if (row.ShopType == ShopType::FREE) listFreeItem.push_back(row);
    const float r = window_look::WidthRatio();
    // Everything is scaled by the width ratio r, and the pitch is one row plus its gap. For
    // example, rows of 200 with a gap of 20 at ratio 1 make three entries 660 high and place them
    // at 230, 10 and -210.
    const float pitch = (shopItemHeight + shopItemDistance) * r;
    const float height = pitch * static_cast<float>(listFreeItem.size());
    shopList->sizeDelta = {shopList->sizeDelta.x, height};
    shopList->SetLocalPosition({0, height / 2 - 730, 0});
    window_look::Recycle(allShopItem);  // a second opening lists the rows once
    for (std::size_t i = 0; i < listFreeItem.size(); ++i) {
        ShopObject* row = ObjectPoolExtensions::Spawn(freeItemPrefab.get(), contentParent.get());
        if (!row) continue;
        row->transform().SetLocalScale({r, r, r});
        row->transform().SetLocalPosition(
            {0, (height - shopItemHeight * r) / 2 - pitch * static_cast<float>(i), 0});
        // A pooled row may still hold its previous entry, so the new one is set before Init runs.
        row->itemInfor = listFreeItem[i];
        row->Init(true);
        allShopItem.emplace_back(row);
    }
}

void FreeItemShop::BtnCloseSub_Click() {
    window_look::Recycle(allShopItem);
    Close();
}

void FreeItemShop::RegisterPrefab() {
    // Comes before the early return, so the row template that FindParts needs is requested on
    // every call.
    ShopObject::RegisterPrefab();
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        auto& window = window_look::WindowRoot(root, UIBuild::kDim);
        UIBuild::Panel(window.gameObject(), "Background", {936, 1500}, window_look::kCard);
        auto& scroll = UIBuild::Rect(window.gameObject(), "1.Scroll", {900, 1300});
        auto& viewport = UIBuild::Stretch(scroll.gameObject(), "Viewport");
        viewport.gameObject().AddComponent<engine::gui::RectMask2D>();  // the list is placed, not scrolled
        // Built with no height, because Init sets it from the number of entries.
        UIBuild::Rect(viewport.gameObject(), "Content", {900, 0});
        UIBuild::ButtonBox(window.gameObject(), "0.BtnClose", {130, 130}, "btn_close", "X")
            .transform()
            .SetLocalPosition({370, 700, 0});
        root.AddComponent<FreeItemShop>();
    });
}

// If the template can't be loaded, nothing is added to the canvas.
void FreeItemShop::AddTo(engine::Transform& canvas) {
    RegisterPrefab();
    if (GameObject* tpl = engine::Resources::LoadPrefab(kPrefabPath))
        engine::Instantiate(*tpl, &canvas, false);
}
