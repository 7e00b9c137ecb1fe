/*
 * Plays the arrival of one or two currency gains. Init fills the popup, turning the bars of the
 * gained currencies back to the balance before the gain, then starts the growth of the amounts and
 * the entrance. A claim sends icons to the header from each amount and, after a short delay,
 * closes the reward windows beneath and then the popup. Balances are only read here, so the caller
 * must have added the gain before Init; otherwise the bars would show too little.
 */
#include "ui/ReceiveCurrency.h"

#include <algorithm>
#include <string>

#include "data/Balance.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "songs/SoundManager.h"
#include "ui/ChallengeUI.h"
#include "ui/DailyReward.h"
#include "ui/MisteryBoxReward.h"
#include "ui/ReceivePopup.h"
#include "ui/RewardFlight.h"
#include "ui/RunScreenLayout.h"
#include "ui/RunScreenSupport.h"
#include "ui/ShopLook.h"
#include "ui/UIBuild.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"
#include "ui/UITween.h"

using engine::GameObject;
using engine::Transform;
using namespace run_screens;

namespace {

using ui_parts::SetScale;

}  // namespace

ReceiveCurrency::ReceiveCurrency() {
    receive_popup::Configure(*this);
}

void ReceiveCurrency::Init(Currency earnType1, int earn1, int count1, Currency earnType2, int earn2,
                           int count2) {
    // 1. Set-up; the window's own backdrop stays dim while the rest fades in.
    if (!instance) instance = this;
    SettingWindow();
    itemCount1 = count1;
    itemCount2 = count2;
    if (!window) return;
    Transform& w = *window;
    // Has to happen before ShowPopup starts the fade, or the backdrop would fade in with the rest.
    receive_popup::KeepBackdropDim(w, aniFade.get());
    liveBar = w.Find("Live");
    goldBar = w.Find("Gold");
    diamondBar = w.Find("Diamond");
    transEarn1 = w.Find("Earn1");
    transEarn2 = w.Find("Earn2");
    transEffect = w.Find("Effect");
    btnClaim = ButtonAt(w, "BtnClaim");

    // 2. The popup's bars show the balances now.
    SetText(TextAt(w, "Live/Value"), std::to_string(balance::Of(Currency::LIVE)));
    SetText(TextAt(w, "Gold/Value"), std::to_string(balance::Of(Currency::GOLD)));
    SetText(TextAt(w, "Diamond/Value"), std::to_string(balance::Of(Currency::DIAMOND)));

    // 3-4. The amounts, grown in by _Load.
    for (auto* t : {&transEarn1, &transEarn2, &transEffect}) SetScale(*t, 0);
    auto fill = [this](const engine::Ref<Transform>& earn, Currency currency, int value) {
        if (!earn) return;
        if (auto* icon = ImageAt(*earn, "Icon")) receive_popup::PaintIcon(*icon, currency, {});
        if (auto* text = TextAt(*earn, "Value")) SetValue(*text, currency, value);
    };
    // Two amounts sit side by side at x -100 and 100; a single one moves to the middle and the
    // second slot is switched off.
    if (earnType2 != Currency::NONE) {
        if (transEarn1) transEarn1->SetLocalPosition({-100, -100, 0});
        if (transEarn2) {
            transEarn2->gameObject().SetActive(true);
            transEarn2->SetLocalPosition({100, -100, 0});
        }
        fill(transEarn1, earnType1, earn1);
        fill(transEarn2, earnType2, earn2);
    } else {
        if (transEarn1) transEarn1->SetLocalPosition({0, -100, 0});
        if (transEarn2) transEarn2->gameObject().SetActive(false);
        fill(transEarn1, earnType1, earn1);
    }

    // 5. Claim, then the entrance.
    if (btnClaim) btnClaim->onClick.AddListener([this] { BtnClaim_Click(); });
    // Kept for the claim, which comes long after Init has returned and needs the currencies again
    // to pick the icons to fly.
    earnType_1 = earnType1;
    earn_1 = earn1;
    earnType_2 = earnType2;
    earn_2 = earn2;
    // Growth and entrance start together. With moveTime at 0.3 the amounts begin to grow 0.3 s
    // after this and reach full size at about 0.6 s.
    Load();
    ShowPopup();
}

// With 500 gold of which 100 was just won, the amount reads 100 and the gold bar 400. Lives also
// show their maximum: a balance of 4 after winning 1, with a maximum of 5, reads "3/5". A currency
// without a bar here gets only its amount text.
void ReceiveCurrency::SetValue(engine::gui::Text& value, Currency currency, int earn) {
    value.text = std::to_string(earn);
    if (!window) return;
    Transform& w = *window;
    switch (currency) {
        case Currency::GOLD:
            SetText(TextAt(w, "Gold/Value"), std::to_string(balance::Of(Currency::GOLD) - earn));
            break;
        case Currency::DIAMOND:
            SetText(TextAt(w, "Diamond/Value"), std::to_string(balance::Of(Currency::DIAMOND) - earn));
            break;
        case Currency::LIVE:
            SetText(TextAt(w, "Live/Value"), std::to_string(balance::Of(Currency::LIVE) - earn) + "/" +
                                                 std::to_string(RemoteCfg::GetInt(RemoteKey::MaxLive)));
            break;
        default:
            break;
    }
}

void ReceiveCurrency::Load() {
    StartCoroutine(_Load());
}

// Not a coroutine itself: it hands back the routine made by GrowIn. A part missing from the window
// is passed on as a null reference, which GrowIn skips.
engine::Routine ReceiveCurrency::_Load() {
    return receive_popup::GrowIn(moveTime, {transEffect, transEarn1, transEarn2});
}

void ReceiveCurrency::BtnClaim_Click() {
    // Checked before anything else, so icons, sound and delayed close cannot start twice even if
    // another press arrives before the button is disabled.
    if (claimed_) return;
    claimed_ = true;
    SoundManager::Play(SoundKey::BUY);
    // Once claimed, the popup closes itself with the windows beneath.
    if (btnClose) btnClose->SetInteractable(false);
    if (btnClaim) btnClaim->SetInteractable(false);
    FlyFrom(transEarn1.get(), earnType_1, itemCount1);
    if (earnType_2 != Currency::NONE) FlyFrom(transEarn2.get(), earnType_2, itemCount2);
    // Icons leave 0.1 s apart on this popup's own coroutines. Of 5 icons the last starts at 0.4 s,
    // well inside the delay; with more than 8 some would still be waiting when Close runs.
    StartCoroutine(_DelayClose(0.75f));
}

void ReceiveCurrency::FlyFrom(Transform* earn, Currency currency, int count) {
    // A missing slot or icon only costs the flight; the claim still goes on to close the windows.
    if (Transform* icon = earn ? earn->Find("Icon") : nullptr)
        receive_popup::FlyIcons(*this, *icon, currency, count);
}

engine::Routine ReceiveCurrency::_DelayClose(float delay) {
    co_await engine::WaitForSeconds(delay);
    // The windows beneath go first. Close comes last because the popup is set to be destroyed on
    // close and this routine runs on it.
    DailyReward::CloseIfOpen();
    // The box is told to finish only while it is on screen; an instance that is merely loaded is
    // left alone.
    if (MisteryBoxReward::Instance && MisteryBoxReward::Instance->isShown())
        MisteryBoxReward::Instance->FinishDoubleReward();
    ChallengeUI::LeaveIfOpen();
    Close();
}

// ---- template

namespace {

// The popup's own balance bars sit where the header's bars are, so the header seems to stay
// on top of the dim backdrop.
void BalanceBar(GameObject& window, const char* name, float anchorX, engine::Color accent, const char* icon) {
    using namespace run_layout;
    // Both anchors are the same point on the top edge, so the bar keeps its 280 by 110 size on any
    // screen and only its position follows the width. At a width of 1080 the fractions 0.17, 0.5
    // and 0.83 give centres near 184, 540 and 896, which leaves gaps between the bars.
    auto& bar = UIBuild::Panel(window, name, {280, 110}, {0, 0, 0, 0.45f}, "bar_bg");
    bar.raycastTarget = false;
    bar.rectTransform()->SetAnchors({anchorX, 1}, {anchorX, 1});
    bar.rectTransform()->anchoredPosition = {0, -150};
    PanelAt(bar.gameObject(), "Icon", {-98, 0}, {84, 84}, accent, icon).raycastTarget = false;
    LabelAt(bar.gameObject(), "Value", {20, 0}, {160, 90}, 48, "0");
}

void Amount(GameObject& window, const char* name) {
    using namespace run_layout;
    // The gold icon and the "0" are placeholders that Init replaces through PaintIcon and
    // SetValue. "Icon" is also the point FlyFrom launches from, so the slot needs a child of that
    // name.
    auto& earn = UIBuild::Rect(window, name, {220, 300});
    PanelAt(earn.gameObject(), "Icon", {0, 20}, {80, 80}, engine::Color::White(), "icon_gold").raycastTarget =
        false;
    auto& value = LabelAt(earn.gameObject(), "Value", {0, -110}, {220, 90}, 64, "0");
    value.color = kGold;
}

}  // namespace

void ReceiveCurrency::RegisterPrefab() {
    const std::string path = UISupport::kPopupFolder + UISupport::POPUP_RECEIVE_CURRENCY;
    // Registers once per path; later calls return without building anything.
    if (engine::Resources::HasPrefab(path)) return;
    engine::Resources::RegisterUIPrefab(path, [](GameObject& root) {
        using namespace run_layout;
        // The window is the dim backdrop itself: it takes every touch around the panel.
        GameObject& w = receive_popup::Template(root, {820, 980}, 380, {0, -60});
        BalanceBar(w, "Live", 0.17f, {0.93f, 0.25f, 0.35f, 1}, "icon_live");
        BalanceBar(w, "Diamond", 0.5f, kDiamond, "icon_diamond");
        BalanceBar(w, "Gold", 0.83f, kGold, "icon_gold");
        Amount(w, "Earn1");
        Amount(w, "Earn2");
        ButtonAt(w, "BtnClaim", {0, -380}, {480, 160}, "btn_bg_3", "CLAIM", engine::Color::White());
        ButtonAt(w, "0.BtnClose", {330, 420}, {120, 120}, "icon_close", "", engine::Color::White());
        root.AddComponent<ReceiveCurrency>();
    });
}
