#pragma once
// The currency popup shop, a window of each scene: the treasure rows of one currency with its
// balance (wherever a balance is too small, and the header's "more" buttons), or the free list
// of every video-priced row (the home's free-items button). Grants made from its rows refresh
// it in place (the interface service reloads it after each grant).
//
//   PremiumShop::Open(ShopType::NONE, Currency::GOLD);

#include <vector>

#include "data/Enums.h"
#include "data/ShopItem.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Text.h"
#include "ui/SettingUI.h"

class ShopObject;

class PremiumShop : public SettingUI {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Shop/PremiumShop";
    // Set by the first window created; empty again once its scene is gone.
    static inline engine::Ref<PremiumShop> Instance;

    static constexpr float shopItemHeight = 195;
    static constexpr float shopItemDistance = 20;

    PremiumShop() = default;
    PremiumShop(const PremiumShop& o) : SettingUI(o) {}

    int processId = -1;
    engine::Ref<engine::gui::Text> title;
    engine::Ref<engine::gui::Button> btnCloseSub;
    engine::Ref<engine::gui::Image> popupBg;
    engine::Ref<engine::gui::RectTransform> shopList, viewPort;
    std::vector<ShopItem> listItem;
    engine::Ref<ShopObject> shopPrefab;
    std::vector<engine::Ref<ShopObject>> allShopItem;
    Currency currCurrency = Currency::DIAMOND;
    engine::Ref<engine::gui::Image> sprCurrency;
    engine::Ref<engine::gui::Text> lbCurrency;
    bool isFreeShop = false;
    bool isNeedActiveEffectWhenClose = false;
    std::shared_ptr<engine::gui::Sprite> bg_popup_diamon, bg_shop_other;

    // Opens the window: (NONE, GOLD | DIAMOND | LIVE) a currency's shop, (FREE, NONE) the free list.
    void Init(ShopType shopType, Currency currency);
    void LoadShopByCurrency(Currency currency);
    void LoadFreeShop();
    // Every catalogue row of one shop type (FREE: under the free-items title); no screen asks.
    void LoadShopByType(ShopType shopType);
    void UpdateCurrency();
    void BtnCloseSub_Click();
    void FadeIn();
    void FadeOut();

    // Open from the press that opened it until its close (the fade-out included).
    bool isOpen() const { return open_; }
    // Open and resting at its place (a fading window stays in place).
    bool isInPlace() const;

    // Opens the window of the current scene, or logs that there is none.
    static void Open(ShopType shopType, Currency currency);
    // The shop of one currency, from the header's and the screens' "more" buttons.
    static void OpenCurrencyShop(Currency currency);
    // Makes the window of the current scene on its own canvas (above the scene's screens,
    // below the interface service's popups), with the older shop windows hidden beside it, and
    // fills the links that lead to it.
    static void AddToScene();
    static void RegisterPrefab();

protected:
    // When created: becomes Instance while none is alive, sets the window up, keeps the dim
    // backdrop and the close button out of the window's fade.
    void Awake() override;
    // First frame: finds the title and background and wires the close button.
    void Start() override;

private:
    void FindParts();
    void LoadContent();
    void ShowBalance(Currency currency);
    engine::Routine FadeRoutine(float from, float to);

    bool open_ = false;
    bool partsFound_ = false;
};
