/*
 * Keeps the shop list in GSetting::ListShopItem, filled from a config file in the persistent data
 * folder or, when that file cannot be read or parsed, from a built-in text resource. Both routes
 * of LoadData end in OnLoadDataDone, which picks the default ball, puts the remote ad rewards into
 * the list and calls the hook last. SaveData writes that same shared list back to the file
 * LoadData reads.
 */
#include "app/ShopData.h"

#include "app/GSetting.h"
#include "app/RemoteCfg.h"
#include "app/TextParse.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

engine::Ref<ShopData> ShopData::Instance;

namespace {
std::string ConfigPath() {
    return engine::PathCombine(engine::Application::persistentDataPath(), GSetting::SHOP_CONFIG_FILE);
}
}  // namespace

ShopData::Hooks& ShopData::hooks() {
    static Hooks h;
    return h;
}

void ShopData::Awake() {
    // The first instance to wake keeps the slot while its Ref is set; later ones leave it alone.
    if (!Instance) Instance = engine::Ref<ShopData>(this);
}

std::string ShopData::DefaultResourceName() {
    std::string name = "shopconfig";
    // With the flag off the name becomes "shopconfig_coins". The flag is read on each call, so the
    // name follows its current value.
    if (!RemoteCfg::GetBool(RemoteKey::ActiveDiamond)) name += "_coins";
    return name;
}

void ShopData::WriteDefaultData() {
    auto text = engine::Resources::LoadText(DefaultResourceName());
    if (!text) {
        engine::Log("Missing built-in catalogue " + DefaultResourceName());
        return;
    }
    std::string error;
    if (!engine::WriteFileAtomically(ConfigPath(), *text, &error)) engine::Log(error);
}

std::vector<ShopItem> ShopData::LoadDefaultData() {
    std::vector<ShopItem> list;
    auto text = engine::Resources::LoadText(DefaultResourceName()).value_or("");
    auto lines = Split(text, '\n');
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto fields = Split(line, ',');
        // Splitting an empty line gives one empty piece, so blank lines are dropped here without a
        // log entry.
        if (fields.size() < 2) continue;
        std::string error;
        // A bad row costs only itself: it is logged and the rows after it are still read.
        if (auto item = ShopItem::FromRow(fields, &error))
            list.push_back(std::move(*item));
        else
            engine::Log("Built-in shop list: " + error);
    }
    return list;
}

void ShopData::LoadData() {
    std::string error;
    auto text = engine::ReadFile(ConfigPath(), &error);
    if (text) {
        if (auto list = ParseShopList(*text, &error)) {
            GSetting::ListShopItem = std::move(*list);
            OnLoadDataDone();
            return;
        }
        engine::Log(error);
    } else if (!error.empty()) {
        // A read that fails without an error text falls through to the defaults silently.
        engine::Log(error);
    }
    // The list comes from the resource rather than from the file just written, so a failed write
    // still leaves the shop filled.
    WriteDefaultData();
    GSetting::ListShopItem = LoadDefaultData();
    OnLoadDataDone();
}

void ShopData::OnLoadDataDone() {
    engine::Log("Loaded " + std::to_string(GSetting::ListShopItem.size()) + " shop item");
    for (const ShopItem& item : GSetting::ListShopItem) {
        // The first ball without a price becomes the default, its number taken from Earn; with no
        // such ball DefaultBall keeps its earlier value.
        if (item.ShopType == ShopType::BALL && item.PriceType == Currency::NONE) {
            GSetting::DefaultBall = static_cast<int>(item.Earn);
            break;
        }
    }
    UpdateFreeItemRemoteConfig();
    if (hooks().onLoaded) hooks().onLoaded();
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
                // Continues the item loop, not the switch, so n and unit are never used unset.
                continue;
        }
        // A remote gold value of 50 gives the name "50 Golds" and an Earn of 50, replacing what
        // the list held.
        item.Name = std::to_string(n) + unit;
        item.Earn = static_cast<float>(n);
    }
}

void ShopData::SaveData() {
    // An empty list is not written, so the file on disk stays as it was.
    if (GSetting::ListShopItem.empty()) return;
    UpdateFreeItemRemoteConfig();
    std::string error;
    if (!engine::WriteFileAtomically(ConfigPath(), WriteShopList(GSetting::ListShopItem), &error))
        throw std::runtime_error(error);
}
