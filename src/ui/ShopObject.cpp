/*
 * Turns a catalogue row into a visible shop row and carries out its purchase. Init looks up the
 * children, wires the buttons once, then lays out the pay button and after it the content; that
 * order matters, because the content step may replace the button with the "received" label. A
 * press reads the current itemInfor, puts the fly-in data into the shared UISupport and, for
 * prices in gold, diamonds or lives, charges the save before reporting the purchase. Video prices
 * go to AdsManager instead.
 */
#include "ui/ShopObject.h"

#include "data/Balance.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "data/TextParse.h"
#include "engine/core/Log.h"
#include "engine/gui/RectTransform.h"
#include "run/FlatEffect.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/CurrencyLook.h"
#include "ui/RunScreenSupport.h"
#include "ui/ShopLook.h"
#include "ui/UISupport.h"
#include "ui/WindowLook.h"

using engine::Log;
using engine::gui::Button;
using engine::gui::Image;
using engine::gui::Text;
using window_look::ChildOf;
using window_look::Show;

namespace {

// Asked of the price type to choose the pay button, and of the earn type to decide whether there
// is a fly-in.
bool PaidInCurrency(Currency c) {
    return c == Currency::GOLD || c == Currency::DIAMOND || c == Currency::LIVE;
}

void SetIconSize(Image* img, float w, float h) {
    if (img && img->rectTransform()) img->rectTransform()->sizeDelta = {w, h};
}

struct PackIcon {
    std::string sprite;
    float w, h;
};

// Bigger packs show bigger piles; the fourth diamond pack has a picture of its own.
PackIcon PackIconOf(Currency c, int k) {
    // Gold at rank 2 gives icon_gold_x2 at 135 by 100, and at rank 5 icon_gold_x3 at 175 by 90;
    // diamonds at rank 4 give icon_diamond_x4 at 175 by 120. Rank 0 also takes the default branch.
    const bool diamond = c == Currency::DIAMOND;
    const std::string base = c == Currency::GOLD ? "icon_gold" : diamond ? "icon_diamond" : "icon_live";
    switch (k) {
        case 1:
            return {base, 100, 100};
        case 2:
            return {base + "_x2", 135, 100};
        case 3:
            return {base + "_x3", 175, 90};
        default:
            return {base + (diamond ? "_x4" : "_x3"), 175, diamond ? 120.0f : 90.0f};
    }
}

}  // namespace

void ShopObject::FindChildren() {
    const engine::Transform* t = &transform();
    icon = ChildOf<Image>(t, "Icon");
    earn = ChildOf<Text>(t, "Value");
    earnType = ChildOf<Text>(t, "Type");
    btnPayUSD = ChildOf<Button>(t, "BtnPayUSD");
    btnPayADS = ChildOf<Button>(t, "BtnPayADS");
    btnPay = ChildOf<Button>(t, "BtnPay");
    payADSValue = ChildOf<Text>(t, "BtnPayADS/Value/Lb");
    lbReceived = ChildOf<Text>(t, "LbReceived");
}

void ShopObject::Init(bool isFreeShop) {
    IsFreeShop = isFreeShop;
    FindChildren();
    // A reused row may still show this label from its last item; LayoutContent turns it on again
    // where it applies.
    Show(lbReceived, false);
    run_screens::SetText(lbReceived, LocalizationManager::GetString("RECEIVED"));
    // A second round of AddListener on reuse would make one press pay twice. The listeners read
    // itemInfor when pressed, so a new item needs no rewiring, and a copied row starts with
    // isLoaded false and wires its own buttons.
    if (!isLoaded) {
        isLoaded = true;
        if (btnPay) btnPay->onClick.AddListener([this] { BtnPay_Click(); });
        if (btnPayUSD) btnPayUSD->onClick.AddListener([this] { BtnPayUSD_Click(); });
        if (btnPayADS) btnPayADS->onClick.AddListener([this] { BtnPayADS_Click(); });
    }
    LayoutPayButton();
    LayoutContent();
}

void ShopObject::LayoutPayButton() {
    const Currency price = itemInfor.PriceType;
    const bool currency = PaidInCurrency(price);
    // Rows paid in no way the row knows show no button at all, whatever the pooled row had.
    Show(btnPay, currency);
    Show(btnPayUSD, price == Currency::USD);
    Show(btnPayADS, price == Currency::ADS);
    if (currency && btnPay) {
        shop_look::ShowPrice(btnPay->transform(), price, itemInfor.Price);
    } else if (price == Currency::USD && btnPayUSD) {
        run_screens::SetText(ChildOf<Text>(&btnPayUSD->transform(), "Value"),
                             "$" + FormatG7(itemInfor.Price));
    } else if (price == Currency::ADS && btnPayADS) {
        // A price of one video hides the counter; a price of 3 shows it with 3.
        const bool count = itemInfor.Price > 1;
        if (engine::Transform* value = btnPayADS->transform().Find("Value"))
            value->gameObject().SetActive(count);
        if (count) run_screens::SetText(payADSValue, FormatG7(itemInfor.Price));
    }
}

int ShopObject::PackRank() const {
    int k = 0;
    // Counts in catalogue order and stops after the row itself. With gold id 1, diamond id 2 and
    // gold id 3, all treasure rows, the row with id 3 gets rank 2. An id that is not in the list
    // gets the count of all treasure rows of its currency.
    for (const ShopItem& row : GSetting::ListShopItem) {
        if (row.ShopType == ShopType::TREASURE && row.EarnType == itemInfor.EarnType) ++k;
        if (row.Id == itemInfor.Id) break;
    }
    return k;
}

void ShopObject::LayoutContent() {
    const Currency what = itemInfor.EarnType;
    if (icon) {
        // Position and size are set afresh because the pooled row keeps those of its last item;
        // currency packs override the size below.
        icon->transform().SetLocalPosition({-350, 0, 0});
        const bool big = what == Currency::LIVE24H || what == Currency::ROAD || what == Currency::SONG ||
                         what == Currency::BALL || what == Currency::VIP;
        SetIconSize(icon.get(), big ? 120.0f : 100.0f, big ? 120.0f : 100.0f);
    }
    const double now = PlayerData::Now();
    const PlayerData* save = PlayerData::Instance.get();
    auto say = [&](const std::string& value, const std::string& type) {
        run_screens::SetText(earn, value);
        run_screens::SetText(earnType, type);
    };
    switch (what) {
        case Currency::GOLD:
        case Currency::DIAMOND:
        case Currency::LIVE: {
            const int k = PackRank();
            const PackIcon p = PackIconOf(what, k);
            window_look::Paint(icon.get(), window_look::UISprite(p.sprite));
            SetIconSize(icon.get(), p.w, p.h);
            // Bigger packs send more icons. Other earn types leave the old count, which does no
            // harm since CheckFlatEffect returns early for them.
            flatEffectCount = k;
            const char* key = what == Currency::GOLD      ? "Golds"
                              : what == Currency::DIAMOND ? "Diamonds"
                                                          : "Lives";
            say(FormatG7(itemInfor.Earn), LocalizationManager::GetString(key));
            break;
        }
        case Currency::LIVE24H:
            window_look::Paint(icon.get(), window_look::UISprite("icon_infinity"));
            say(LocalizationManager::GetString("LIVE24H"), LocalizationManager::GetString("InfiniteDes"));
            // Hides the button LayoutPayButton has just shown. The time is compared only here, so
            // the button comes back at the next Init after the end time, not by itself.
            if (save && now < save->Infinite24hLive) {
                Show(btnPayUSD, false);
                Show(lbReceived, true);
            }
            break;
        case Currency::ROAD:
            window_look::Paint(icon.get(), window_look::UISprite("achi_8"));
            say(itemInfor.Name, LocalizationManager::GetString("Road"));
            break;
        case Currency::BALL:
            window_look::Paint(icon.get(), window_look::UISprite("achi_7"));
            say(itemInfor.Name, LocalizationManager::GetString("Ball"));
            break;
        case Currency::VIP:
            window_look::Paint(icon.get(), window_look::UISprite("icon_vip"));
            say(LocalizationManager::GetString("VIP"), LocalizationManager::GetString("VipDes"));
            if (save && save->IsVIP) {
                Show(btnPayUSD, false);
                Show(lbReceived, true);
            }
            break;
        default:
            break;
    }
    // A free pack taken today waits for its reset time.
    if (itemInfor.PriceType == Currency::ADS && save) {
        // Diamonds and gold wait on separate reset times: with now at 100 and a reset at 150 the
        // label shows, and from 150 on the button does.
        const bool waiting = (what == Currency::DIAMOND && now < save->TimeResetFreeDiamon) ||
                             (what == Currency::GOLD && now < save->TimeResetFreeGold);
        if (waiting) {
            Show(btnPayADS, false);
            Show(lbReceived, true);
        }
    }
}

void ShopObject::BtnPay_Click() {
    SoundManager::Play(SoundKey::BUY);
    AnalyticHelper::Button_Click("shop_pay");
    const Currency price = itemInfor.PriceType;
    if (!PaidInCurrency(price)) return;
    PlayerData* save = PlayerData::Instance.get();
    // Checked before charging, so no price is taken when the purchase could not be reported.
    if (!save || !UISupport::Instance) {
        Log("shop: no save or interface service, " + itemInfor.Name + " not bought");
        return;
    }
    if (itemInfor.Price < 0) {  // a bad catalogue row must not pay the player for buying
        Log("shop: row " + std::to_string(itemInfor.Id) + " has a negative price, not bought");
        return;
    }
    const int balance = balance::Of(price);
    // A price equal to the balance is accepted: 500 of 500 leaves 0, while 600 of 500 opens the
    // currency's shop and charges nothing.
    if (itemInfor.Price > static_cast<float>(balance)) {
        run_screens::OpenCurrencyShop(static_cast<int>(price));
        return;
    }
    // Written before OnPayFinish because the new value comes from the balance read above; a grant
    // in the same currency made earlier would be overwritten.
    save->SetIntValue(balance::Key(price), static_cast<int>(static_cast<float>(balance) - itemInfor.Price));
    CheckFlatEffect();
    UISupport::Instance->OnPayFinish(itemInfor);
}

void ShopObject::BtnPayUSD_Click() {
    SoundManager::Play(SoundKey::BUY);
    AnalyticHelper::Button_Click("shop_pay_usd");
    CheckFlatEffect();
}

void ShopObject::BtnPayADS_Click() {
    SoundManager::Play(SoundKey::BUY);
    // Set before the video is requested, so UISupport already holds this row's data when the
    // request goes out.
    CheckFlatEffect();
    if (!AdsManager::instance) {
        Log("shop: no video service for " + itemInfor.Name);
        return;
    }
    AdsManager::instance->ShowRewardAds(VIDEOREWARD::BUY_ITEM, nullptr, true, &itemInfor);
}

void ShopObject::CheckFlatEffect() {
    const Currency what = itemInfor.EarnType;
    if (!PaidInCurrency(what) || !UISupport::Instance || !icon) return;
    UISupport& ui = *UISupport::Instance;
    ui.sourcePos = FlatEffect::WorldToAnimationPos(window_look::ScreenCentre(icon->transform()));
    engine::Transform* bar = what == Currency::GOLD      ? ui.goldBar.get()
                             : what == Currency::DIAMOND ? ui.diamondBar.get()
                                                         : ui.liveBar.get();
    // Without a bar or its icon, targetPos keeps its previous value; source and count are still
    // set.
    if (engine::Transform* barIcon = bar ? bar->Find("Icon") : nullptr)
        ui.targetPos = FlatEffect::WorldToAnimationPos(window_look::ScreenCentre(*barIcon));
    ui.flatEffectCount = flatEffectCount;
}
