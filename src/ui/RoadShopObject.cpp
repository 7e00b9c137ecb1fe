#include "ui/RoadShopObject.h"

#include <algorithm>

#include "app/LocalizationManager.h"
#include "app/PlayerData.h"
#include "engine/assets/Resources.h"
#include "ui/ShopLook.h"
#include "ui/ShopManager.h"
#include "ui/UIBuild.h"

using engine::gui::Image;
using shop_look::ChildOf;
using shop_look::Show;

namespace {

bool Owned(int id) {
    const PlayerData* save = PlayerData::Instance.get();
    return save &&
           std::find(save->UnlockedRoad.begin(), save->UnlockedRoad.end(), id) != save->UnlockedRoad.end();
}

void Alpha(Image* img, float a) {
    if (img) img->color = {1, 1, 1, a};
}

}  // namespace

void RoadShopObject::Awake() {
    Wire();
}

void RoadShopObject::Wire() {
    if (btnSelect) return;
    btnSelect = gameObject().GetComponent<engine::gui::Button>();
    if (btnSelect) btnSelect->onClick.AddListener([this] { OnSelect(); });
}

void RoadShopObject::FindChildren() {
    imgItem = ChildOf<Image>(&transform(), "Item");
    imgBorder = ChildOf<Image>(&transform(), "Border");
    engine::Transform* lock = transform().Find("Lock");
    lockObj = lock ? &lock->gameObject() : nullptr;
}

void RoadShopObject::Init() {
    Wire();  // a copy spawned before it woke is wired here
    FindChildren();
    itemId = static_cast<int>(itemInfor.Earn);
    shop_look::Paint(imgItem.get(), shop_look::HomeSprite("road_" + std::to_string(itemId - 1)));
    CheckLockItem();
    LoadBorder();
}

void RoadShopObject::CheckLockItem() {
    isLock = !Owned(itemId);
    Alpha(imgItem.get(), isLock ? 0.5f : 1);
    if (lockObj) lockObj->SetActive(isLock);
}

void RoadShopObject::LoadBorder() {
    ShopManager* shop = ShopManager::Instance.get();
    if (shop && shop->selectedRoadId == itemId) {
        shop_look::Paint(imgBorder.get(), shop_look::UISprite("road_border"));
        CheckLockItem();
        Alpha(shop->demoRoadItem.get(), isLock ? 0.5f : 1);
        if (shop->demoRoadItem && shop->demoRoadItem->transform().parent())
            Show(shop->demoRoadItem->transform().parent()->Find("Lock"), isLock);
    } else {
        shop_look::Paint(imgBorder.get(), shop_look::UISprite("transparent"));
    }
}

void RoadShopObject::OnSelect() {
    ShopManager* shop = ShopManager::Instance.get();
    if (!shop) return;
    shop_look::Paint(shop->demoRoadItem.get(), shop_look::UISprite("road_buy_" + std::to_string(itemId - 1)));
    shop->selectedRoadId = itemId;
    shop->selectedRoadItem = itemInfor;
    for (auto& tile : shop->allRoadItem)
        if (tile) tile->LoadBorder();
    Show(shop->btnRoadSelect, false);
    if (shop->objRoadSelected) shop->objRoadSelected->SetActive(false);
    Show(shop->roadDescription, false);
    const engine::Vector3 at{0, -385, 0};
    const PlayerData* save = PlayerData::Instance.get();
    if (!isLock) {
        Show(shop->btnRoadUnlock, false);
        Show(shop->btnRoadUnlockAds, false);
        if (save && save->CurrRoad == itemId) {
            if (shop->objRoadSelected) shop->objRoadSelected->SetActive(true);
        } else {
            Show(shop->btnRoadSelect, true);
        }
    } else if (itemInfor.PriceType == Currency::ADS) {
        Show(shop->btnRoadUnlock, false);
        Show(shop->btnRoadUnlockAds, true);
        if (shop->btnRoadUnlockAds) shop->btnRoadUnlockAds->transform().SetLocalPosition(at);
    } else if (itemInfor.PriceType == Currency::AV) {
        Show(shop->btnRoadUnlock, false);
        Show(shop->btnRoadUnlockAds, false);
        if (shop->roadDescription) {
            shop->roadDescription->text = LocalizationManager::GetString("UNLOCK_BY_ACHI");
            Show(shop->roadDescription, true);
        }
    } else {
        Show(shop->btnRoadUnlockAds, false);
        Show(shop->btnRoadUnlock, true);
        if (shop->btnRoadUnlock) {
            shop->btnRoadUnlock->transform().SetLocalPosition(at);
            shop_look::ShowPrice(shop->btnRoadUnlock->transform(), itemInfor.PriceType, itemInfor.Price);
        }
    }
}

void RoadShopObject::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](engine::GameObject& root) {
        UIBuild::RectOf(root).sizeDelta = {230, 230};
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
