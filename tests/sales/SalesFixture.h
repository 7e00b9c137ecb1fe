#pragma once
// The reward world (save, configuration, interface service, fly-in layer) on a pinned local
// clock, inside a home scene that holds the sale window, with a sale put on show by hand.

#include <string>

#include "ScreensPresent.h"
#include "data/GSetting.h"
#include "engine/core/Input.h"
#include "engine/core/WallClock.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "rewards/RewardsFixture.h"
#include "ui/SaleShop.h"

namespace sales_test {

// 2027-03-10 12:00 on the local clock.
inline constexpr double kNow = 1804680000.0;

class SaleWorld : public rewards_test::RewardWorld {
protected:
    SaleWorld() {
        engine::WallClock::Pin(kNow);
        engine::DontDestroyOnLoad(cfg->gameObject());
        world.RegisterScene("1.Home", [] {
            auto& canvas = engine::GameObject::CreateWith<engine::gui::RectTransform>("Canvas");
            canvas.AddComponent<engine::gui::Canvas>();
            SaleShop::AddToScene();
            screens_test::QuietHome();
        });
        world.LoadSceneNow("1.Home");
        Steps(1);
        shop = SaleShop::Instance.get();
    }
    ~SaleWorld() override {
        GSetting::saleItem.reset();
        GSetting::saleType = SaleType::GLOBAL_SALE;
        GSetting::ListGlobalSale.clear();
        GSetting::ListSpecialOffer.clear();
        GSetting::ListShopItem.clear();
        engine::WallClock::Unpin();
    }

    // Puts a pack on show that ends secondsLeft from now.
    SaleItem& ShowSale(Currency earnType, int earn, Currency bonusType, int bonus, double secondsLeft,
                       SaleType type = SaleType::GLOBAL_SALE) {
        SaleItem sale;
        sale.PackName = "pack";
        sale.SalePercent = 50;
        sale.PriceOld = 9.99f;
        sale.PriceNew = 4.99f;
        sale.EarnType = earnType;
        sale.Earn = earn;
        sale.BonusType = bonusType;
        sale.Bonus = bonus;
        sale.EndCheck = PlayerData::Now() + secondsLeft;
        GSetting::saleItem = sale;
        GSetting::saleType = type;
        return *GSetting::saleItem;
    }

    // One press of the back key, seen by the interface service in the next frame.
    void Back() {
        engine::Input::QueueKey(engine::KeyCode::Escape);
        engine::Input::BeginFrame();
        world.Frame(0.02);
        engine::Input::BeginFrame();  // the later frames see no key
    }

    static bool Shown(const engine::Transform* t) { return t && t->gameObject().activeInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& r) {
        return r && r->gameObject().activeInHierarchy();
    }
    static std::string SpriteName(const engine::gui::Image* img) {
        return img && img->sprite ? img->sprite->name : "<none>";
    }
    static std::string TextAt(const engine::Transform* parent, const char* path) {
        engine::Transform* t = parent ? parent->Find(path) : nullptr;
        auto* text = t ? t->gameObject().GetComponent<engine::gui::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    static std::string SpriteAt(const engine::Transform* parent, const char* path) {
        engine::Transform* t = parent ? parent->Find(path) : nullptr;
        return SpriteName(t ? t->gameObject().GetComponent<engine::gui::Image>() : nullptr);
    }

    SaleShop* shop = nullptr;
};

}  // namespace sales_test
