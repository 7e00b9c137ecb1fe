#pragma once
// The reward world (save, configuration, interface service, fly-in layer) with a shop
// catalogue, the video service with its switch off (videos pay at once) and the currency shop
// window of a scene.

#include <string>

#include "data/GSetting.h"
#include "engine/assets/Resources.h"
#include "engine/gui/Canvas.h"
#include "game/Wiring.h"
#include "rewards/RewardsFixture.h"
#include "services/AdsManager.h"
#include "ui/PremiumShop.h"
#include "ui/ShopObject.h"

namespace shop_test {

// Diamonds, then gold, then lives, as the treasure layout expects; a few skins and the odd rows.
inline const char* kCatalogue =
    "Id,Name,EarnType,Earn,PriceType,Price,ShopType\n"
    "1,Classic,BALL,1,NONE,0,BALL\n"
    "2,Ruby,BALL,2,GOLD,100,BALL\n"
    "4,Ocean,BALL,4,ADS,1,BALL\n"
    "7,Comet,BALL,7,AV,0,BALL\n"
    "10,Frost,BALL,10,DIAMOND,30,BALL\n"
    "13,Asphalt,ROAD,1,NONE,0,ROAD\n"
    "14,Neon Grid,ROAD,2,GOLD,200,ROAD\n"
    "15,Desert,ROAD,3,ADS,1,ROAD\n"
    "17,Rainbow,ROAD,5,AV,0,ROAD\n"
    "18,15 Diamonds,DIAMOND,15,ADS,1,TREASURE\n"
    "19,60 Diamonds,DIAMOND,60,USD,0.99,TREASURE\n"
    "20,150 Diamonds,DIAMOND,150,USD,1.99,TREASURE\n"
    "21,400 Diamonds,DIAMOND,400,USD,4.99,TREASURE\n"
    "23,100 Golds,GOLD,100,ADS,3,TREASURE\n"
    "24,500 Golds,GOLD,500,DIAMOND,10,TREASURE\n"
    "25,1200 Golds,GOLD,1200,DIAMOND,20,TREASURE\n"
    "26,3000 Golds,GOLD,3000,DIAMOND,45,TREASURE\n"
    "27,5 Lives,LIVE,5,ADS,1,TREASURE\n"
    "28,10 Lives,LIVE,10,GOLD,200,TREASURE\n"
    "31,Unlimited Lives 24h,LIVE24H,1,USD,1.99,TREASURE\n"
    "32,VIP,VIP,1,USD,7.99,TREASURE\n"
    "33,No Ads,NOADS,1,USD,2.99,NONE\n";

class ShopWorld : public rewards_test::RewardWorld {
protected:
    ShopWorld() {
        GSetting::ListShopItem = *ParseShopList(kCatalogue);
        ConnectServiceLinks();
        ads = &AdsManager::Create();
        canvas = &engine::GameObject::CreateWith<engine::gui::RectTransform>("Canvas");
        canvas->AddComponent<engine::gui::Canvas>();
        PremiumShop::AddToScene();
        shop = PremiumShop::Instance.get();
        Steps(1);
    }
    ~ShopWorld() override { GSetting::ListShopItem.clear(); }

    static const ShopItem& Row(int id) {
        for (const ShopItem& r : GSetting::ListShopItem)
            if (r.Id == id) return r;
        throw std::runtime_error("no row " + std::to_string(id));
    }
    // A row made from the template, laid out for the catalogue row (or the given record).
    ShopObject& MakeRow(const ShopItem& item) {
        ShopObject::RegisterPrefab();
        engine::GameObject* tpl = engine::Resources::LoadPrefab(ShopObject::kPrefabPath);
        auto& go = engine::Instantiate(*tpl, &canvas->transform(), false);
        auto* row = go.GetComponent<ShopObject>();
        row->itemInfor = item;
        row->Init(false);
        return *row;
    }
    // The row of the open shop that shows this catalogue row, or nullptr.
    ShopObject* ShownRow(int id) const {
        for (auto& r : shop->allShopItem)
            if (r && r->itemInfor.Id == id) return r.get();
        return nullptr;
    }
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        for (auto& r : shop->allShopItem)
            if (r) ids.push_back(r->itemInfor.Id);
        return ids;
    }
    static bool Shown(const engine::Ref<engine::gui::Button>& b) { return b && b->gameObject().activeSelf(); }
    static bool Shown(const engine::Ref<engine::gui::Text>& t) { return t && t->gameObject().activeSelf(); }
    static std::string SpriteName(const engine::gui::Image* img) {
        return img && img->sprite ? img->sprite->name : "<none>";
    }
    static std::string TextIn(const engine::gui::Button& b, const char* path) {
        engine::Transform* t = b.transform().Find(path);
        auto* text = t ? t->gameObject().GetComponent<engine::gui::Text>() : nullptr;
        return text ? text->text : "<none>";
    }

    AdsManager* ads = nullptr;
    engine::GameObject* canvas = nullptr;
    PremiumShop* shop = nullptr;
};

}  // namespace shop_test
