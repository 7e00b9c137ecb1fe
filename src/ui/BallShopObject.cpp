/*
 * Supplies what the ball tab adds to the shared shop tile: which save fields it uses, its sprite,
 * its border and its place for the tab's parts. Selecting a tile stores its id in the ShopManager
 * and then redraws the whole tab, each tile comparing its own id with the stored one.
 */
#include "ui/BallShopObject.h"

#include "data/PlayerData.h"
#include "engine/assets/Resources.h"
#include "ui/ShopManager.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"

using engine::gui::Image;

const ShopTile::Kind& BallShopObject::kind() const {
    // Built once and kept for the program's life, so the returned reference stays valid.
    static const Kind ball{&PlayerData::UnlockedBall, &PlayerData::CurrBall, true, true};
    return ball;
}

std::shared_ptr<engine::gui::Sprite> BallShopObject::ItemSprite() const {
    return window_look::UISprite("ball_" + std::to_string(itemId));
}

// Reads the selection from ShopManager::Instance; with no shop the tile counts as unselected and
// its border is made transparent.
void BallShopObject::LoadArrow() {
    const ShopManager* shop = ShopManager::Instance.get();
    if (shop && shop->selectedBallId == itemId) {
        window_look::Paint(imgBorder.get(), window_look::HomeSprite("ball_border_active"));
        CheckLockItem();
    } else {
        Alpha(imgBorder.get(), 0);
        window_look::Paint(imgBorder.get(), window_look::HomeSprite("ball_border"));
    }
}

ShopTile::TabParts BallShopObject::SelectIn(ShopManager& shop) {
    // Stored before the loop, since LoadArrow compares against it. All tiles are redrawn so that
    // the one selected before loses its active border.
    shop.selectedBallId = itemId;
    shop.selectedBallItem = itemInfor;
    for (auto& tile : shop.allBallItem)
        if (tile) tile->LoadArrow();
    return {shop.btnBallUnlock, shop.btnBallUnlockAds, shop.btnBallSelect, shop.objBallSelected,
            shop.ballDescription};
}

engine::Vector3 BallShopObject::PartsPlace() const {
    // The tab's buttons sit lower on narrow screens, where the tiles shrink less than the row.
    return {0, -680 / window_look::WidthRatio(), 0};
}

void BallShopObject::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](engine::GameObject& root) {
        UIBuild::RectOf(root).sizeDelta = {200, 200};
        root.AddComponent<Image>().color = {0, 0, 0, 0};  // the whole tile takes the tap
        root.AddComponent<engine::gui::Button>();
        // The border, ball and lock pictures let touches through, so a tap on them still reaches
        // the button on the root.
        UIBuild::Panel(root, "Border", {200, 200}, {1, 1, 1, 0}, "ball_border").raycastTarget = false;
        UIBuild::Panel(root, "Item", {150, 150}, {1, 1, 1, 1}, "ball_1").raycastTarget = false;
        auto& lock = UIBuild::Panel(root, "Lock", {70, 70}, {1, 1, 1, 1}, "btn_locked");
        lock.raycastTarget = false;
        lock.transform().SetLocalPosition({60, -60, 0});
        root.AddComponent<BallShopObject>();
    });
}
