/*
 * Supplies the road-specific parts of a shop tile: which save fields it reads, which pictures it
 * uses and which shop widgets it drives. The selection lives in ShopManager, not in the tile:
 * SelectIn writes it there and then has the road tiles redraw their borders from it. The selected
 * tile also updates the shared large preview.
 */
#include "ui/RoadShopObject.h"

#include "data/PlayerData.h"
#include "engine/assets/Resources.h"
#include "ui/ShopManager.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"

using engine::gui::Image;
using window_look::Show;

const ShopTile::Kind& RoadShopObject::kind() const {
    static const Kind road{&PlayerData::UnlockedRoad, &PlayerData::CurrRoad, false, false};
    return road;
}

std::shared_ptr<engine::gui::Sprite> RoadShopObject::ItemSprite() const {
    // Road numbers start at 1 and sprite names at 0, so road 1 shows road_0.
    return window_look::HomeSprite("road_" + std::to_string(itemId - 1));
}

void RoadShopObject::LoadBorder() {
    ShopManager* shop = ShopManager::Instance.get();
    if (shop && shop->selectedRoadId == itemId) {
        window_look::Paint(imgBorder.get(), window_look::UISprite("road_border"));
        // Runs before isLock is read for the preview's dimming and lock below.
        CheckLockItem();
        Alpha(shop->demoRoadItem.get(), isLock ? 0.5f : 1);
        if (shop->demoRoadItem && shop->demoRoadItem->transform().parent())
            Show(shop->demoRoadItem->transform().parent()->Find("Lock"), isLock);
    } else {
        window_look::Paint(imgBorder.get(), window_look::UISprite("transparent"));
    }
}

ShopTile::TabParts RoadShopObject::SelectIn(ShopManager& shop) {
    window_look::Paint(shop.demoRoadItem.get(),
                       window_look::UISprite("road_buy_" + std::to_string(itemId - 1)));
    // Must be set before the loop: LoadBorder compares each tile with this id, so the former
    // choice loses its border and the new one gains it.
    shop.selectedRoadId = itemId;
    shop.selectedRoadItem = itemInfor;
    for (auto& tile : shop.allRoadItem)
        if (tile) tile->LoadBorder();
    return {shop.btnRoadUnlock, shop.btnRoadUnlockAds, shop.btnRoadSelect, shop.objRoadSelected,
            shop.roadDescription};
}

engine::Vector3 RoadShopObject::PartsPlace() const {
    return {0, -385, 0};
}

void RoadShopObject::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](engine::GameObject& root) {
        UIBuild::RectOf(root).sizeDelta = {230, 230};
        // Invisible, but it gives the button an area to click; the pictures on top have
        // raycastTarget off so they don't take the click.
        root.AddComponent<Image>().color = {0, 0, 0, 0};
        root.AddComponent<engine::gui::Button>();
        UIBuild::Panel(root, "Item", {210, 210}, {1, 1, 1, 1}, "road_buy_0").raycastTarget = false;
        UIBuild::Panel(root, "Border", {230, 230}, {1, 1, 1, 1}, "transparent").raycastTarget = false;
        auto& lock = UIBuild::Panel(root, "Lock", {70, 70}, {1, 1, 1, 1}, "btn_locked");
        lock.raycastTarget = false;
        lock.transform().SetLocalPosition({70, -70, 0});
        root.AddComponent<RoadShopObject>();
    });
}
