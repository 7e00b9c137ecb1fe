// Granting an item once it is paid for, and the currency icons that fly to the header.
#include <string>

#include "data/AchievementData.h"
#include "data/Enums.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "engine/core/Log.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "run/FlatEffect.h"
#include "services/AnalyticHelper.h"
#include "ui/PremiumShop.h"
#include "ui/ShopManager.h"
#include "ui/UISupport.h"

using engine::Transform;

namespace {
// Turns a paid ShopItem into its reward and sends currency icons to the header. Pay switches on
// what the item earns, writes it to the save and reloads the shop lists on screen; OnPayFinish
// wraps it with the purchase report. Gold, diamonds and lives go on to Flights, which starts one
// Flight coroutine per icon. These share targetPos and sourcePos, which a flight reads when it
// starts, and isPassShowCurrency, which tells ShowCurrency to skip one refresh.
const char* CurrencyName(Currency c) {
    switch (c) {
        case Currency::GOLD:
            return "GOLD";
        case Currency::DIAMOND:
            return "DIAMOND";
        case Currency::LIVE:
            return "LIVE";
        case Currency::ADS:
            return "ADS";
        case Currency::USD:
            return "USD";
        case Currency::LIVE24H:
            return "LIVE24H";
        case Currency::ROAD:
            return "ROAD";
        case Currency::BALL:
            return "BALL";
        case Currency::NOADS:
            return "NOADS";
        case Currency::VIP:
            return "VIP";
        default:
            return "NONE";
    }
}
}  // namespace

// What is granted depends on EarnType; PriceType only decides the follow-up for gold and diamonds.
// Without a save the writes are skipped.
void UISupport::Pay(const ShopItem& item) {
    PlayerData* save = PlayerData::Instance.get();
    PremiumShop* shop = PremiumShop::Instance.get();
    // The fraction of Earn is dropped. For a road or a ball this number is the id to unlock, not a
    // quantity.
    const int amount = static_cast<int>(item.Earn);
    // The state of the shops is read once, before the grant, and decides below which lists are
    // reloaded and which source is reported.
    const bool treasure = ShopManager::TreasureTabShown();
    const bool shopOpen = shop && shop->isOpen();
    const bool freeList = shopOpen && shop->isFreeShop;
    auto reloadTreasure = [&] {
        if (treasure) ShopManager::Instance->LoadTreasureShop();
    };
    // Writes the new total, not the difference: 120 gold and an Earn of 50 store 150. The flag
    // goes up before the write, so a ShowCurrency call that follows from it is already held back.
    auto balance = [&](const char* key, int now) {
        isPassShowCurrency = true;  // the header waits for the icons
        if (save) save->SetIntValue(key, now + amount);
        PayShowReceiveCurrency(item);
    };
    switch (item.EarnType) {
        case Currency::GOLD:
        case Currency::DIAMOND: {
            const bool gold = item.EarnType == Currency::GOLD;
            balance(gold ? "PlayerGold" : "PlayerDiamond", save ? (gold ? save->Gold : save->Diamond) : 0);
            // A pack paid for by watching an ad restarts its free timer first, so the lists
            // reloaded after it can show the new waiting time.
            if (item.PriceType == Currency::ADS) {
                if (save) gold ? save->SetTimeResetFreeGold() : save->SetTimeResetFreeDiamon();
                reloadTreasure();
                // The free list stays the free list.
                if (freeList)
                    shop->LoadFreeShop();
                else if (shopOpen)
                    shop->LoadShopByCurrency(item.EarnType);
            }
            // Only diamonds priced in USD count as "iap" here; gold gets the name of the shop it
            // came from.
            const bool iap = !gold && item.PriceType == Currency::USD;
            if (treasure)
                AnalyticHelper::Currency_Income(item.EarnType, iap ? "iap" : "treasure_shop", amount);
            // The free list is tested first, so a USD diamond pack reports "free_shop" there and
            // "iap" in the ordinary list.
            if (shopOpen && shop->isInPlace())
                AnalyticHelper::Currency_Income(
                    item.EarnType, freeList ? "free_shop" : (iap ? "iap" : "currency_shop"), amount);
            break;
        }
        case Currency::LIVE:
            balance("PlayerLive", save ? save->Live : 0);
            break;
        // No icons fly for this or the cases below, so isPassShowCurrency stays as it was and the
        // header is not held back on their account.
        case Currency::LIVE24H:
            if (save) save->SetInfinite24hLive();
            if (shopOpen) shop->LoadShopByCurrency(Currency::LIVE);
            reloadTreasure();
            break;
        // The unlock is saved before the achievement is raised, so whatever counts roads or balls
        // then finds the new one included. Only an open free list is reloaded.
        case Currency::ROAD:
        case Currency::BALL: {
            const bool road = item.EarnType == Currency::ROAD;
            if (save) road ? save->UnlockRoad(amount) : save->UnlockBall(amount);
            AchievementData::Raise(road ? AchievementType::BUY_ROAD : AchievementType::BUY_BALL);
            if (freeList) shop->LoadFreeShop();
            break;
        }
        case Currency::NOADS:
            if (save) save->SetADSOn(false);
            reloadTreasure();
            break;
        // VIP reloads the list of lives, as the 24 hour pack does.
        case Currency::VIP:
            if (save) save->SetVIP(true);
            if (shopOpen) shop->LoadShopByCurrency(Currency::LIVE);
            reloadTreasure();
            break;
        // ADS and USD land here too: they serve as prices, not as something to grant.
        default:
            engine::Log("Pay: nothing to grant for " + item.Name);
            break;
    }
    // The sale window is left alone here: only a sale grant closes it and chooses again.
}

// The grant comes first, so an open shop's UpdateCurrency runs when the new balance is already
// stored.
void UISupport::OnPayFinish(const ShopItem& item) {
    Pay(item);
    AnalyticHelper::Item_Buy(item.Name, CurrencyName(item.EarnType), item.Price, item.PriceType);
    if (PremiumShop::Instance && PremiumShop::Instance->isOpen()) PremiumShop::Instance->UpdateCurrency();
}

// Only the three currencies with a header bar fly; for others bar is null and nothing starts. The
// last argument makes Flights aim at the bar's icon.
void UISupport::PayShowReceiveCurrency(const ShopItem& item) {
    Transform* bar = item.EarnType == Currency::GOLD      ? goldBar.get()
                     : item.EarnType == Currency::DIAMOND ? diamondBar.get()
                     : item.EarnType == Currency::LIVE    ? liveBar.get()
                                                          : nullptr;
    if (bar) Flights(flatEffectCount, bar, item.EarnType, true);
}

// The remote setting picks one currency for both the bar and the icon, so the two stay in step.
// Passing false leaves targetPos as it stands.
void UISupport::DailyShowReceiveCurrency() {
    const bool diamonds = RemoteCfg::GetBool(RemoteKey::ActiveDiamond);
    Flights(flatEffectCount, diamonds ? diamondBar.get() : goldBar.get(),
            diamonds ? Currency::DIAMOND : Currency::GOLD, false);
}

// Here the caller chooses the number of icons, where the shop and daily versions use
// flatEffectCount.
void UISupport::AchievementShowReceiveCurrency(Currency currency, int count) {
    Transform* bar = currency == Currency::GOLD      ? goldBar.get()
                     : currency == Currency::DIAMOND ? diamondBar.get()
                     : currency == Currency::LIVE    ? liveBar.get()
                                                     : nullptr;
    if (bar) Flights(count, bar, currency, false);
}

// Finds the target once for the whole batch if asked to, then starts the icons one after another.
// A missing bar, or a missing icon when aiming, starts none.
void UISupport::Flights(int count, Transform* bar, Currency currency, bool aimAtIcon) {
    if (!bar) return;
    if (aimAtIcon) {
        Transform* icon = bar->Find("Icon");
        if (!icon) {
            engine::Log("UISupport: header bar " + bar->name() + " has no Icon");
            return;
        }
        // The icon's screen point, then the flight layer's coordinates.
        engine::Vector2 c[4]{};
        if (auto* rt = dynamic_cast<engine::gui::RectTransform*>(icon)) {
            // Pending layout is applied first; otherwise the corners could still be those of the
            // bar before its last move.
            engine::gui::Canvas::ForceUpdateCanvases();
            rt->GetWorldCorners(c);
        }
        // Two opposite corners average to the middle: (900, 1800) and (960, 1860) give (930,
        // 1830).
        targetPos = FlatEffect::WorldToAnimationPos({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
    }
    // Icons leave a tenth of a second apart: a count of 3 gives delays of 0, 0.1 and 0.2. A count
    // of 0 starts none.
    for (int i = 0; i < count; ++i)
        StartCoroutine(Flight(static_cast<float>(i) * 0.1f, engine::Ref<Transform>(bar), currency));
}

engine::Routine UISupport::Flight(float delay, engine::Ref<engine::Transform> bar, Currency currency) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    // The bar may have been destroyed during the wait, for which reason it is held as a Ref and
    // tested only now.
    if (!bar) co_return;
    if (FlatEffect::Instance)
        FlatEffect::Instance->ReceiveCurrency(targetPos, sourcePos, *bar, currency);
    else
        engine::Log("UISupport: no fly-in layer for the icons");
}
