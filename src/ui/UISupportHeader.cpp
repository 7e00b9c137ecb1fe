// The header bar: balances, lives and the refill countdown, and its "more" buttons.
#include <string>

#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/UIRectExtensions.h"
#include "engine/core/Log.h"
#include "engine/gui/RectTransform.h"
#include "run/FlatEffect.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/CurrencyLook.h"
#include "ui/PremiumShop.h"
#include "ui/ShopLook.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"

using engine::Transform;

namespace {
// The save's balances; 0 before the save exists.
int Gold() {
    return PlayerData::Instance ? PlayerData::Instance->Gold : 0;
}
int Diamond() {
    return PlayerData::Instance ? PlayerData::Instance->Diamond : 0;
}
int Live() {
    return PlayerData::Instance ? PlayerData::Instance->Live : 0;
}
// With no save yet, lives count as limited, in line with the zero balances above.
bool InfiniteLive() {
    return PlayerData::Instance && PlayerData::Instance->isInfiniteLive();
}

// Lets the text shrink to fit its box, with maxSize as the upper limit. The callers pass different
// limits for the infinity sign and for the count of lives.
void BestFit(engine::gui::Text& t, int maxSize) {
    t.resizeTextForBestFit = true;
    t.resizeTextMaxSize = maxSize;
}
}  // namespace

// Looks up the header's parts once, then hooks up the "more" buttons. The listeners are added on
// each call, even when the parts are already known, so call it once per header: a second call
// would make one click act twice.
void UISupport::WireHeader() {
    if (!header) {
        Transform* h = transform().Find("Header");
        // Leaving here also skips the wiring, as there are no buttons to hook up yet.
        if (!h) return;
        header = h;
        liveBar = h->Find("LiveBar");
        goldBar = h->Find("GoldBar");
        diamondBar = h->Find("DiamondBar");
        // Both lookups accept a null bar, so a header without, say, a diamond bar just leaves
        // those references empty, and their users test for that.
        auto text = [](Transform* bar, const char* path) -> engine::gui::Text* {
            Transform* c = bar ? bar->Find(path) : nullptr;
            return c ? c->gameObject().GetComponent<engine::gui::Text>() : nullptr;
        };
        auto button = [](Transform* bar) -> engine::gui::Button* {
            Transform* c = bar ? bar->Find("BtnMore") : nullptr;
            return c ? c->gameObject().GetComponent<engine::gui::Button>() : nullptr;
        };
        lbGold = text(goldBar.get(), "Value");
        lbDiamon = text(diamondBar.get(), "Value");
        lbLive = text(liveBar.get(), "Value");
        lbLiveCountDown = text(liveBar.get(), "CountDown");
        btnMoreGold = button(goldBar.get());
        btnMoreDiamon = button(diamondBar.get());
        btnMoreLive = button(liveBar.get());
    }
    auto wire = [](engine::Ref<engine::gui::Button>& b, const char* analytics, Currency currency) {
        if (!b) return;
        // The lambda keeps only the pointer to the analytics name. That holds because the callers
        // pass string literals, which live as long as the program.
        b->onClick.AddListener([analytics, currency] {
            SoundManager::Play(SoundKey::CLICK);
            AnalyticHelper::Button_Click(analytics);
            PremiumShop::OpenCurrencyShop(currency);
        });
    };
    wire(btnMoreGold, "more_gold", Currency::GOLD);
    wire(btnMoreDiamon, "more_diamond", Currency::DIAMOND);
    wire(btnMoreLive, "more_live", Currency::LIVE);
}

// Does nothing until the service and its header exist, so screens can call it at any time.
void UISupport::SetHeaderShown(bool on) {
    if (!Instance || !Instance->header) return;
    Instance->header->gameObject().SetActive(on);
    if (on) Instance->ShowCurrency();
}

// Writes the save's balances into whichever labels exist, unless a grant has asked for one refresh
// to be skipped.
void UISupport::ShowCurrency() {
    // The flag works once: this call clears it and leaves the old numbers, and the next call
    // writes the real ones.
    if (isPassShowCurrency) {
        isPassShowCurrency = false;  // the flying icons update the bar when they land
        return;
    }
    if (lbGold) lbGold->text = std::to_string(Gold());
    if (lbDiamon) lbDiamon->text = std::to_string(Diamond());
    if (!lbLive) return;
    if (InfiniteLive()) {
        lbLive->text = "∞";
        BestFit(*lbLive, 55);
    } else {
        // Lives show as a share of the limit: 3 lives with a MaxLive of 5 read "3/5".
        lbLive->text = std::to_string(Live()) + "/" + std::to_string(RemoteCfg::GetInt(RemoteKey::MaxLive));
        BestFit(*lbLive, 50);
    }
}

// Handles three states: infinite lives, lives still refilling, and lives full. It needs both
// labels, since the number moves up to make room for the countdown below it.
void UISupport::ShowLiveCountDown(const std::string& text, bool isInfinite) {
    if (!lbLive || !lbLiveCountDown) return;
    engine::GameObject& countDown = lbLiveCountDown->gameObject();
    if (isInfinite) {
        countDown.SetActive(true);
        lbLiveCountDown->text = text;
        // An empty text needs no room, so the sign then sits at the middle height, 0, instead of
        // 6.5.
        ui_parts::SetLocalY(&lbLive->transform(), text.empty() ? 0 : 6.5f);
        lbLive->text = "∞";
        BestFit(*lbLive, 75);
    } else if (Live() < RemoteCfg::GetInt(RemoteKey::MaxLive)) {
        // The number is moved only as the countdown switches on; later calls just change the text.
        if (!countDown.activeSelf()) ui_parts::SetLocalY(&lbLive->transform(), 6.5f);
        countDown.SetActive(true);
        lbLiveCountDown->text = text;
    } else if (countDown.activeSelf()) {
        // At the limit, such as 5 of 5, the countdown is hidden and the number goes back to the
        // middle. Later calls find it hidden and do nothing.
        countDown.SetActive(false);
        ui_parts::SetLocalY(&lbLive->transform(), 0);
    }
}

// Lays out the bars by the remote diamond setting. With diamonds on, gold takes the centre beside
// the diamond bar; with them off, that bar is hidden and gold moves to the right anchor.
void UISupport::ReloadHeader() {
    auto* gold = goldBar ? dynamic_cast<engine::gui::RectTransform*>(goldBar.get()) : nullptr;
    if (RemoteCfg::GetBool(RemoteKey::ActiveDiamond)) {
        if (gold) UIRectExtensions::SetAnchor(*gold, AnchorPresets::MiddleCenter);
        if (diamondBar) diamondBar->gameObject().SetActive(true);
    } else {
        if (diamondBar) diamondBar->gameObject().SetActive(false);
        if (gold) UIRectExtensions::SetAnchor(*gold, AnchorPresets::MiddleRight, -195);
    }
}

std::shared_ptr<engine::gui::Sprite> UISupport::GetIconByCurrency(Currency currency) const {
    const std::string name = currency_look::kPackIcons.For(currency);
    // Gives null while the atlas is not set, and for a currency with no icon name, so callers must
    // be ready for no sprite.
    return uiAtlas && !name.empty() ? uiAtlas->GetSprite(name) : nullptr;
}
