#include "ui/BallShopObject.h"

#include <algorithm>

#include "app/GSetting.h"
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
           std::find(save->UnlockedBall.begin(), save->UnlockedBall.end(), id) != save->UnlockedBall.end();
}

void Alpha(const engine::Ref<Image>& img, float a) {
    if (img) img->color = {1, 1, 1, a};
}

}  // namespace

void BallShopObject::Awake() {
    Wire();
}

void BallShopObject::Wire() {
    if (btnSelect) return;
    btnSelect = gameObject().GetComponent<engine::gui::Button>();
    if (btnSelect) btnSelect->onClick.AddListener([this] { OnSelect(); });
}

void BallShopObject::FindChildren() {
    imgItem = ChildOf<Image>(&transform(), "Item");
    imgBorder = ChildOf<Image>(&transform(), "Border");
    engine::Transform* lock = transform().Find("Lock");
    lockObj = lock ? &lock->gameObject() : nullptr;
}

void BallShopObject::Init() {
    Wire();  // a copy spawned before it woke is wired here
    FindChildren();
    itemId = static_cast<int>(itemInfor.Earn);
    shop_look::Paint(imgItem.get(), shop_look::UISprite("ball_" + std::to_string(itemId)));
    CheckLockItem();
    LoadArrow();
}

void BallShopObject::CheckLockItem() {
    isLock = !Owned(itemId);
    Alpha(imgItem, isLock ? 0.5f : 1);
    Alpha(imgBorder, isLock ? 0.5f : 1);
    if (lockObj) lockObj->SetActive(isLock);
}

void BallShopObject::LoadArrow() {
    const ShopManager* shop = ShopManager::Instance.get();
    if (shop && shop->selectedBallId == itemId) {
        shop_look::Paint(imgBorder.get(), shop_look::HomeSprite("ball_border_active"));
        CheckLockItem();
    } else {
        Alpha(imgBorder, 0);
        shop_look::Paint(imgBorder.get(), shop_look::HomeSprite("ball_border"));
    }
}

void BallShopObject::OnSelect() {
    ShopManager* shop = ShopManager::Instance.get();
    if (!shop) return;
    shop->selectedBallId = itemId;
    shop->selectedBallItem = itemInfor;
    for (auto& tile : shop->allBallItem)
        if (tile) tile->LoadArrow();
    Show(shop->btnBallSelect, false);
    if (shop->objBallSelected) shop->objBallSelected->SetActive(false);
    Show(shop->ballDescription, false);
    // The tab's buttons sit lower on narrow screens, where the tiles shrink less than the row.
    const float ratio = GSetting::WidthRatio > 0 ? GSetting::WidthRatio : 1;
    const engine::Vector3 at{0, -560 / ratio, 0};
    auto place = [&](engine::Component* c) {
        if (c) c->transform().SetLocalPosition(at);
    };
    const PlayerData* save = PlayerData::Instance.get();
    if (!isLock) {
        Show(shop->btnBallUnlock, false);
        Show(shop->btnBallUnlockAds, false);
        if (save && save->CurrBall == itemId) {
            shop->objBallSelected->SetActive(true);
            shop->objBallSelected->transform().SetLocalPosition(at);
        } else {
            Show(shop->btnBallSelect, true);
            place(shop->btnBallSelect.get());
        }
    } else if (itemInfor.PriceType == Currency::ADS) {
        Show(shop->btnBallUnlock, false);
        Show(shop->btnBallUnlockAds, true);
        place(shop->btnBallUnlockAds.get());
    } else if (itemInfor.PriceType == Currency::AV) {
        Show(shop->btnBallUnlock, false);
        Show(shop->btnBallUnlockAds, false);
        if (shop->ballDescription) {
            shop->ballDescription->text = LocalizationManager::GetString("UNLOCK_BY_ACHI");
            Show(shop->ballDescription, true);
            place(shop->ballDescription.get());
        }
    } else {
        Show(shop->btnBallUnlockAds, false);
        Show(shop->btnBallUnlock, true);
        place(shop->btnBallUnlock.get());
        if (shop->btnBallUnlock) {
            shop_look::ShowPrice(shop->btnBallUnlock->transform(), itemInfor.PriceType, itemInfor.Price);
        }
    }
}

void BallShopObject::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](engine::GameObject& root) {
        UIBuild::RectOf(root).sizeDelta = {200, 200};
        root.AddComponent<Image>().color = {0, 0, 0, 0};  // the whole tile takes the tap
        root.AddComponent<engine::gui::Button>();
        UIBuild::Panel(root, "Border", {200, 200}, {1, 1, 1, 0}, "ball_border").raycastTarget = false;
        UIBuild::Panel(root, "Item", {150, 150}, {1, 1, 1, 1}, "ball_1").raycastTarget = false;
        auto& lock = UIBuild::Panel(root, "Lock", {70, 70}, {1, 1, 1, 1}, "btn_locked");
        lock.raycastTarget = false;
        lock.transform().SetLocalPosition({60, -60, 0});
        root.AddComponent<BallShopObject>();
    });
}
