/*
 * Fills the shared shop list and adjusts it before other code hears of it. Loading replaces the
 * whole list, finds the starting ball, overwrites the video-priced rows from remote settings and
 * calls the onLoaded hook last, so the hook sees finished rows. Saving applies the remote amounts
 * again before it writes.
 */
#include "data/ShopData.h"

#include "data/CatalogueFile.h"
#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "engine/core/Log.h"

engine::Ref<ShopData> ShopData::Instance;

ShopData::Hooks& ShopData::hooks() {
    static Hooks h;
    return h;
}

void ShopData::Awake() {
    // The first component to wake stays the shared instance; later ones leave it alone.
    if (!Instance) Instance = engine::Ref<ShopData>(this);
}

std::vector<ShopItem> ShopData::LoadDefaultData() {
    return catalogue::ParseBuiltIn<ShopItem>(GSetting::SHOP_CONFIG_FILE);
}

void ShopData::LoadData() {
    GSetting::ListShopItem = catalogue::Load<ShopItem>(GSetting::SHOP_CONFIG_FILE);
    OnLoadDataDone();
}

void ShopData::OnLoadDataDone() {
    engine::Log("Loaded " + std::to_string(GSetting::ListShopItem.size()) + " shop item");
    for (const ShopItem& item : GSetting::ListShopItem) {
        // The first ball with no price type is the starting one. Its Earn is a skin id, hence the
        // cast to int.
        if (item.ShopType == ShopType::BALL && item.PriceType == Currency::NONE) {
            GSetting::DefaultBall = static_cast<int>(item.Earn);
            break;
        }
    }
    UpdateFreeItemRemoteConfig();
    links::Call(hooks().onLoaded, "ShopData.onLoaded");
}

void ShopData::UpdateFreeItemRemoteConfig() {
    for (ShopItem& item : GSetting::ListShopItem) {
        if (item.PriceType != Currency::ADS) continue;
        int n;
        const char* unit;
        switch (item.EarnType) {
            case Currency::GOLD:
                n = RemoteCfg::GetInt(RemoteKey::AdsGold), unit = " Golds";
                break;
            case Currency::LIVE:
                n = RemoteCfg::GetInt(RemoteKey::AdsLive), unit = " Lives";
                break;
            case Currency::DIAMOND:
                n = RemoteCfg::GetInt(RemoteKey::AdsDiamond), unit = " Diamons";
                break;
            default:
                // Goes on to the next row, so this one keeps its own name and amount and the unset
                // variables are not read.
                continue;
        }
        // A configured 50 for AdsGold gives the name "50 Golds" and an Earn of 50.
        item.Name = std::to_string(n) + unit;
        item.Earn = static_cast<float>(n);
    }
}

void ShopData::SaveData() {
    // An empty list leaves the stored file as it is.
    if (GSetting::ListShopItem.empty()) return;
    UpdateFreeItemRemoteConfig();
    catalogue::WriteRowsFile(GSetting::SHOP_CONFIG_FILE, WriteRows(kShopListHeader, GSetting::ListShopItem));
}
