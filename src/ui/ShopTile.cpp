/*
 * Runs one pooled skin tile: Init turns the item set by the tab into an id, a picture, a lock
 * state and a border, and a tap then lays out the offer under the tab. The lock state goes from
 * the saved list through Owned into isLock, which OnSelect only reads, so CheckLockItem has to run
 * again after an unlock or the tab keeps offering it. The derived tile decides through kind()
 * which saved fields count, and through SelectIn and PartsPlace which shared parts are used and
 * where.
 */
#include "ui/ShopTile.h"

#include <algorithm>

#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "ui/ShopLook.h"
#include "ui/ShopManager.h"
#include "ui/WindowLook.h"

using engine::gui::Image;
using window_look::ChildOf;
using window_look::Show;

// Writes the whole colour, so any tint on the picture turns to white and only the transparency
// varies.
void ShopTile::Alpha(Image* img, float a) {
    if (img) img->color = {1, 1, 1, a};
}

void ShopTile::Awake() {
    Wire();
}

void ShopTile::Wire() {
    // btnSelect doubles as the wired flag: Awake and Init both come here, and a second listener
    // would run OnSelect twice for each tap.
    if (btnSelect) return;
    btnSelect = gameObject().GetComponent<engine::gui::Button>();
    if (btnSelect) btnSelect->onClick.AddListener([this] { OnSelect(); });
}

void ShopTile::FindChildren() {
    imgItem = ChildOf<Image>(&transform(), "Item");
    imgBorder = ChildOf<Image>(&transform(), "Border");
    engine::Transform* lock = transform().Find("Lock");
    lockObj = lock ? &lock->gameObject() : nullptr;
}

bool ShopTile::Owned() const {
    const PlayerData* save = PlayerData::Instance.get();
    if (!save) return false;
    const std::vector<int>& owned = save->*kind().unlocked;
    return std::find(owned.begin(), owned.end(), itemId) != owned.end();
}

void ShopTile::Init() {
    Wire();  // a copy spawned before it woke is wired here
    FindChildren();
    // Must precede CheckLockItem, which looks this id up in the saved list.
    itemId = static_cast<int>(itemInfor.Earn);
    window_look::Paint(imgItem.get(), ItemSprite());
    CheckLockItem();
    MarkSelection();
}

void ShopTile::CheckLockItem() {
    isLock = !Owned();
    Alpha(imgItem.get(), isLock ? 0.5f : 1);
    if (kind().lockDimsBorder) Alpha(imgBorder.get(), isLock ? 0.5f : 1);
    if (lockObj) lockObj->SetActive(isLock);
}

void ShopTile::OnSelect() {
    ShopManager* shop = ShopManager::Instance.get();
    if (!shop) return;
    const TabParts tab = SelectIn(*shop);
    // The tab's parts are shared by its tiles, so whatever the last selected tile showed is
    // cleared first. The two unlock buttons are set in each branch below instead.
    Show(tab.select, false);
    if (tab.selected) tab.selected->SetActive(false);
    Show(tab.description, false);
    const engine::Vector3 at = PartsPlace();
    auto place = [&](engine::Transform* t, bool always) {
        if (t && (always || kind().placesEveryPart)) t->SetLocalPosition(at);
    };
    if (!isLock) {
        Show(tab.unlock, false);
        Show(tab.unlockAds, false);
        const PlayerData* save = PlayerData::Instance.get();
        if (save && save->*kind().inUse == itemId) {
            if (tab.selected) {
                tab.selected->SetActive(true);
                place(&tab.selected->transform(), false);
            }
        } else if (tab.select) {
            Show(tab.select, true);
            place(&tab.select->transform(), false);
        }
    } else if (itemInfor.PriceType == Currency::ADS) {
        Show(tab.unlock, false);
        Show(tab.unlockAds, true);
        if (tab.unlockAds) place(&tab.unlockAds->transform(), true);
    } else if (itemInfor.PriceType == Currency::AV) {
        Show(tab.unlock, false);
        Show(tab.unlockAds, false);
        if (tab.description) {
            tab.description->text = LocalizationManager::GetString("UNLOCK_BY_ACHI");
            Show(tab.description, true);
            place(&tab.description->transform(), false);
        }
    } else {
        Show(tab.unlockAds, false);
        Show(tab.unlock, true);
        if (tab.unlock) {
            place(&tab.unlock->transform(), true);
            shop_look::ShowPrice(tab.unlock->transform(), itemInfor.PriceType, itemInfor.Price);
        }
    }
}
