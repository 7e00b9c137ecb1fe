#include "ui/PremiumShop.h"

#include <string>

#include "data/Balance.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/ObjectPool.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/TextParse.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "run/FlatEffect.h"
#include "songs/SoundManager.h"
#include "ui/ContinuePlay.h"
#include "ui/CurrencyLook.h"
#include "ui/FreeItemShop.h"
#include "ui/PurchaseShop.h"
#include "ui/ShopLook.h"
#include "ui/ShopObject.h"
#include "ui/UIBuild.h"
#include "ui/UIParts.h"
#include "ui/UITween.h"
#include "ui/WindowLook.h"

using engine::GameObject;
using engine::Log;
using engine::gui::Image;
using engine::gui::RectTransform;
using engine::gui::Text;
using window_look::ChildOf;

namespace {

// Above the results window (50), below the interface service's popups and header (100).
constexpr int kSortingOrder = 80;
// Distance between the centres of neighbouring rows: 195 + 20 = 215.
constexpr float kRowPitch = PremiumShop::shopItemHeight + PremiumShop::shopItemDistance;

}  // namespace

void PremiumShop::Awake() {
    if (!Instance) Instance = this;
    windowAnimation = WAnimation::FADE;
    hasBtnClose = false;  // the shop's own close button does more than hide the window
    SettingWindow();
    if (!window) return;
    // The dim backdrop and the close button keep their colours while the rest fades.
    if (aniFade) {
        const Image* dim = window->gameObject().GetComponent<Image>();
        const Image* close = ChildOf<Image>(window.get(), "0.BtnClose").get();
        // FadeRoutine sets the backdrop's colour itself, so leaving that image in the fader's list
        // would have two animations writing to it. Empty references are dropped in the same pass.
        std::erase_if(aniFade->listImage,
                      [&](const engine::Ref<Image>& i) { return !i || i.get() == dim || i.get() == close; });
    }
    window->gameObject().SetActive(false);  // hidden until Init
}

void PremiumShop::Start() {
    FindParts();
}

void PremiumShop::FindParts() {
    if (partsFound_ || !window) return;
    partsFound_ = true;
    popupBg = ChildOf<Image>(window.get(), "Background");
    title = ChildOf<Text>(window.get(), "Background/Title");
    viewPort = ChildOf<RectTransform>(window.get(), "Background/Viewport");
    shopList = ChildOf<RectTransform>(window.get(), "Background/Viewport/Content");
    sprCurrency = ChildOf<Image>(window.get(), "Background/Currency/Icon");
    lbCurrency = ChildOf<Text>(window.get(), "Background/Currency/Value");
    btnCloseSub = ChildOf<engine::gui::Button>(window.get(), "0.BtnClose");
    if (btnCloseSub) btnCloseSub->onClick.AddListener([this] { BtnCloseSub_Click(); });
    if (!shopPrefab) shopPrefab = ShopObject::PooledTemplate();
    if (!bg_shop_other) bg_shop_other = window_look::UISprite("bg_shop_other");
}

bool PremiumShop::isInPlace() const {
    if (!open_ || !window) return false;
    const engine::Vector3 p = window->localPosition();
    // The exact comparison with zero suits a window that rests at the origin; any offset counts as
    // out of place.
    return p.x == 0 && p.y == 0 && p.z == 0;
}

void PremiumShop::ShowBalance(Currency currency) {
    window_look::Paint(sprCurrency.get(), window_look::UISprite(currency_look::CurrencyIcon(currency)));
    if (lbCurrency) lbCurrency->text = std::to_string(balance::Of(currency));
    currCurrency = currency;
}

void PremiumShop::Init(ShopType shopType, Currency currency) {
    FindParts();
    if (!window) {
        Log("PremiumShop: no window to open");
        return;
    }
    window->gameObject().SetActive(true);
    open_ = true;
    GameObject* snow = FlatEffect::SnowDrop();
    isNeedActiveEffectWhenClose = snow && snow->activeSelf();
    if (isNeedActiveEffectWhenClose) snow->SetActive(false);

    const bool oneCurrency =
        currency == Currency::GOLD || currency == Currency::DIAMOND || currency == Currency::LIVE;
    if (oneCurrency) {
        if (popupBg) {
            if (bg_shop_other) window_look::Paint(popupBg.get(), bg_shop_other);
            popupBg->transform().SetLocalPosition({0, 30, 0});
            popupBg->rectTransform()->sizeDelta = {936, 1324};
        }
        if (viewPort) {
            viewPort->SetLocalPosition({0, -95, 0});
            viewPort->sizeDelta = {viewPort->sizeDelta.x, 1100};
        }
        ShowBalance(currency);
        isFreeShop = false;
        LoadShopByCurrency(currency);
    } else if (currency == Currency::NONE && shopType != ShopType::NONE) {
        // The free list keeps the geometry the scene or the last currency form left.
        ShowBalance(RemoteCfg::GetBool(RemoteKey::ActiveDiamond) ? Currency::DIAMOND : Currency::GOLD);
        isFreeShop = true;
        LoadFreeShop();
    } else if (currency != Currency::NONE) {
        isFreeShop = false;
        LoadShopByCurrency(currency);
    }
    FadeIn();
    SoundManager::Play(SoundKey::POPUP_OPEN);
    if (aniFade) aniFade->StopAllCoroutines();  // a fade-out still running would hide the window again
    ShowUI();
}

void PremiumShop::LoadShopByCurrency(Currency currency) {
    isFreeShop = false;
    const char* key = currency == Currency::GOLD      ? "Golds"
                      : currency == Currency::DIAMOND ? "Diamonds"
                      : currency == Currency::LIVE    ? "Lives"
                                                      : nullptr;
    if (key && title) title->text = ToUpper(LocalizationManager::GetString(key));
    listItem.clear();
    for (const ShopItem& row : GSetting::ListShopItem) {
        if (row.ShopType != ShopType::TREASURE) continue;
        const bool lives = currency == Currency::LIVE &&
                           (row.EarnType == Currency::LIVE24H || row.EarnType == Currency::VIP);
        if (row.EarnType == currency || lives) listItem.push_back(row);
    }
    LoadContent();
}

void PremiumShop::LoadFreeShop() {
    isFreeShop = true;
    if (title) title->text = LocalizationManager::GetString("FREE_ITEMS");
    const PlayerData* save = PlayerData::Instance.get();
    const bool diamonds = RemoteCfg::GetBool(RemoteKey::ActiveDiamond);
    listItem.clear();
    for (const ShopItem& row : GSetting::ListShopItem) {
        if (row.PriceType != Currency::ADS) continue;
        const int id = static_cast<int>(row.Earn);
        if (save && row.EarnType == Currency::BALL && ui_parts::Contains(save->UnlockedBall, id)) continue;
        if (save && row.EarnType == Currency::ROAD && ui_parts::Contains(save->UnlockedRoad, id)) continue;
        if (!diamonds && row.EarnType == Currency::DIAMOND) continue;
        listItem.push_back(row);
    }
    LoadContent();
}

// Rows keep their catalogue order, and types other than FREE leave the title unchanged.
void PremiumShop::LoadShopByType(ShopType shopType) {
    if (shopType == ShopType::FREE && title) title->text = LocalizationManager::GetString("FREE_ITEMS");
    listItem.clear();
    for (const ShopItem& row : GSetting::ListShopItem)
        if (row.ShopType == shopType) listItem.push_back(row);
    LoadContent();
}

void PremiumShop::LoadContent() {
    Log("Shop Count: " + std::to_string(GSetting::ListShopItem.size()));
    if (!shopList || !viewPort || !shopPrefab) {
        Log("PremiumShop: no list, viewport or row template");
        return;
    }
    const float a = kRowPitch * static_cast<float>(listItem.size());
    const float viewHeight = viewPort->sizeDelta.y;
    shopList->sizeDelta = {shopList->sizeDelta.x, a};
    // A list longer than the viewport starts at its first row; a shorter one is centred.
    shopList->SetLocalPosition({0, a <= viewHeight ? 0 : viewHeight / 2 - a / 2, 0});
    window_look::Recycle(allShopItem);
    for (std::size_t i = 0; i < listItem.size(); ++i) {
        ShopObject* row = ObjectPoolExtensions::Spawn(shopPrefab.get(), shopList.get());
        if (!row) continue;
        row->transform().SetLocalScale({1, 1, 1});
        row->transform().SetLocalPosition(
            {0, (a - shopItemHeight) / 2 - kRowPitch * static_cast<float>(i), 0});
        row->itemInfor = listItem[i];
        row->Init(isFreeShop);
        allShopItem.emplace_back(row);
    }
}

void PremiumShop::UpdateCurrency() {
    if (currCurrency == Currency::GOLD || currCurrency == Currency::DIAMOND || currCurrency == Currency::LIVE)
        if (lbCurrency) lbCurrency->text = std::to_string(balance::Of(currCurrency));
}

void PremiumShop::BtnCloseSub_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (isNeedActiveEffectWhenClose)
        if (GameObject* snow = FlatEffect::SnowDrop()) snow->SetActive(true);
    isNeedActiveEffectWhenClose = false;
    window_look::Recycle(allShopItem);
    FadeOut();
    if (ContinuePlay::instance) {
        ContinuePlay::instance->ShowWindow(moveTime);
        ContinuePlay::instance->isShowNotice = false;  // its countdown goes on
    }
    open_ = false;
    Close();
}

void PremiumShop::FadeIn() {
    // Earlier routines are stopped so that two fades do not write opposite colours to the same
    // images.
    StopAllCoroutines();
    StartCoroutine(FadeRoutine(0, 1));
}

void PremiumShop::FadeOut() {
    StopAllCoroutines();
    StartCoroutine(FadeRoutine(1, 0));
}

engine::Routine PremiumShop::FadeRoutine(float from, float to) {
    engine::Ref<Image> dim = window ? window->gameObject().GetComponent<Image>() : nullptr;
    engine::Ref<Image> bg = popupBg;
    // The backdrop stops at 0.9 black, the panel at full white.
    auto apply = [dim, bg, from, to](float t) {
        // One factor drives both images: at k = 0.5 the backdrop's alpha is 0.45 and the panel's
        // 0.5. The panel changes only in alpha, so its tint survives.
        const float k = UITween::Lerp(from, to, t);
        if (dim) dim->color = {0, 0, 0, 0.9f * k};
        if (bg) bg->color.a = k;
    };
    return UITween::Run(moveTime, apply);
}

void PremiumShop::Open(ShopType shopType, Currency currency) {
    if (!Instance) {
        Log("PremiumShop: no shop in this scene");
        return;
    }
    Instance->Init(shopType, currency);
}

void PremiumShop::OpenCurrencyShop(Currency currency) {
    Open(ShopType::NONE, currency);
}

void PremiumShop::AddToScene() {
    RegisterPrefab();
    GameObject* canvas = UIBuild::OnOwnCanvas(kPrefabPath, "PremiumShopCanvas", kSortingOrder);
    if (!canvas) return;
    // The two older shop windows stay in every scene, hidden: no screen opens them.
    FreeItemShop::AddTo(canvas->transform());
    PurchaseShop::AddTo(canvas->transform());
}
