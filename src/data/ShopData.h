#pragma once
// Keeps the shop catalogue GSetting::ListShopItem in step with "shopconfig.csv": loads it (or
// the built-in list), fixes the starting ball and gives video-priced rows their configured
// amounts.

#include <functional>
#include <string>
#include <vector>

#include "data/Links.h"
#include "data/ShopItem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ShopData : public engine::Component {
public:
    static engine::Ref<ShopData> Instance;

    struct Hooks {
        std::function<void()> onLoaded;  // the start-up controller's flag
        void CheckLinks(links::LinkCheck& check) const { check("ShopData.onLoaded", onLoaded); }
    };
    static Hooks& hooks();

    void LoadData();
    // Nothing for an empty list; throws when the write fails.
    void SaveData();
    static void UpdateFreeItemRemoteConfig();

    static std::vector<ShopItem> LoadDefaultData();

protected:
    void Awake() override;

private:
    void OnLoadDataDone();
};
