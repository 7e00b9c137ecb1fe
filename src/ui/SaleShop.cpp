/*
 * Runs the sale window from its creation to its close. AddToScene instantiates the template, Awake
 * finds and wires the parts and hides the window, and Open leads through Init, which refuses a
 * missing or finished sale before it fills and shows anything. While the timer is visible, Update
 * asks the save for the time left about once a second and closes the window at zero. All the steps
 * read the same GSetting::saleItem, which can be empty, so each entry point checks it before
 * LayOutPack or the buy button uses it.
 */
#include "ui/SaleShop.h"

#include <algorithm>
#include <functional>
#include <string>

#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "data/TextParse.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "run/FlatEffect.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/CurrencyLook.h"
#include "ui/NoticeMessage.h"
#include "ui/ShopLook.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"
#include "ui/WindowLook.h"

using engine::GameObject;
using engine::Log;
using engine::gui::Image;
using engine::gui::Text;
using window_look::ChildOf;
using window_look::Show;

namespace {

// Above the home's screens, below the currency shop (80) and the interface service (100).
constexpr int kSortingOrder = 75;
// Compared as text with what GetSaleTimeString returns, so the spaces around the colons matter: in
// another format a finished sale would not be noticed.
const std::string kTimeUp = "00 : 00 : 00";

template <class T>
void Place(const engine::Ref<T>& part, engine::Vector3 pos, float scale) {
    if (part) part->transform().SetLocalPosition(pos);
    ui_parts::SetScale(part, scale);
}

}  // namespace

void SaleShop::Awake() {
    if (!Instance) Instance = this;
    windowAnimation = WAnimation::FADE;
    hasBtnClose = false;  // the window's close button also hides the pack
    SettingWindow();
    // FindParts goes through the window pointer without a check, so a template without a window
    // has to stop here. Init then logs instead of opening.
    if (!window) return;
    FindParts();
    // The window's own backdrop keeps its shade while the rest fades.
    if (aniFade) {
        const Image* dim = window->gameObject().GetComponent<Image>();
        // Empty entries go too, so the fade list keeps just live images other than the backdrop.
        std::erase_if(aniFade->listImage,
                      [dim](const engine::Ref<Image>& i) { return !i || i.get() == dim; });
    }
    window->gameObject().SetActive(false);  // hidden until Init
}

// The paths start at the window and must match the names that RegisterPrefab gives the children.
// Moving a part to another parent in the template means changing its path here as well.
void SaleShop::FindParts() {
    const engine::Transform* w = window.get();
    title = ChildOf<Text>(w, "Title");
    lbTimer = ChildOf<Text>(w, "Timer");
    salePercent = ChildOf<Text>(w, "Board/Value");
    item_ = w->Find("Board/Item");
    earnType = ChildOf<Image>(w, "Board/Item/EarnType");
    earn = ChildOf<Text>(w, "Board/Item/Earn");
    priceOld = ChildOf<Text>(w, "Board/PriceOld");
    priceNew = ChildOf<Text>(w, "Board/PriceNew");
    tranBonus = w->Find("Board/Item/Bonus");
    specialBonus = w->Find("Board/Item/Bonus/Special");
    currencyBonus = w->Find("Board/Item/Bonus/Currency");
    btnBuyNow = ChildOf<engine::gui::Button>(w, "btnBuyNow");
    btnCloseSub = ChildOf<engine::gui::Button>(w, "0.BtnClose");
    if (btnBuyNow) btnBuyNow->onClick.AddListener([this] { BtnBuyNow_Click(); });
    if (btnCloseSub) btnCloseSub->onClick.AddListener([this] { BtnCloseSub_Click(); });
}

// The checks come before the first change to the window, so a refused opening leaves it as it was.
// Without a save the time left counts as zero, and the window does not open either.
void SaleShop::Init() {
    if (!window) {
        Log("SaleShop: no window to open");
        return;
    }
    if (!GSetting::saleItem) {
        Log("SaleShop: no sale on show");
        return;
    }
    const SaleItem& sale = *GSetting::saleItem;
    // A sale already over by the time its button is pressed does not open.
    const std::string left = PlayerData::Instance ? PlayerData::Instance->GetSaleTimeString(true) : kTimeUp;
    if (left == kTimeUp) {
        Log("SaleShop: " + sale.PackName + " is over");
        return;
    }
    ui_parts::SetText(title, LocalizationManager::GetString(GSetting::saleType == SaleType::SPECIAL_OFFER
                                                                ? "SPECIAL_OFFERS"
                                                                : "GLOBAL_SALES"));
    // CloseSale hides the pack, so a second opening has to bring it back.
    Show(item_.get(), true);
    LayOutPack();
    ui_parts::SetText(priceOld, "$" + FormatG7(sale.PriceOld));
    ui_parts::SetText(priceNew, "$" + FormatG7(sale.PriceNew));
    Log("PriceOld: " + FormatG7(sale.PriceOld) + " PriceNew: " + FormatG7(sale.PriceNew));

    // The time left shows at once; the timer shows again after a close at zero hid it.
    Show(lbTimer, true);
    ui_parts::SetText(lbTimer, left);
    // Starts a full second from now; a rest from the previous opening would make the first refresh
    // come early.
    timer = 0;
    // Also starts the countdown, since Update waits until the timer text is active in the
    // hierarchy.
    window->gameObject().SetActive(true);
    open_ = true;
    if (aniFade) aniFade->StopAllCoroutines();  // a fade-out still running would hide the window again
    ShowUI();
}

// Places the pack for one of two layouts, then fills it. With a bonus the icon and the amount
// stand one above the other at x -135, which leaves the right side to the bonus box; without one
// they sit side by side at -115 and 115. Both branches set position and scale in full, because the
// window is reused and may still hold the other layout. The caller must have checked saleItem.
void SaleShop::LayOutPack() {
    const SaleItem& sale = *GSetting::saleItem;
    const bool bonus = sale.BonusType != Currency::NONE;
    Show(tranBonus.get(), bonus);
    if (bonus) {
        Place(earnType, {-135, 30, 0}, 0.9f);
        Place(earn, {-135, -70, 0}, 1);
        // A header currency shows its icon and an amount; every other bonus type shows a picture
        // without a number.
        const bool currency = ui_parts::IsHeaderCurrency(sale.BonusType);
        Show(specialBonus.get(), !currency);
        Show(currencyBonus.get(), currency);
        if (currency) {
            ui_parts::SetText(ChildOf<Text>(currencyBonus.get(), "Lb"), std::to_string(sale.Bonus));
            window_look::Paint(ChildOf<Image>(currencyBonus.get(), "Icon").get(),
                               window_look::UISprite(currency_look::CurrencyIcon(sale.BonusType)));
        } else if (const std::string icon = currency_look::kSpecialIcons.For(sale.BonusType); !icon.empty()) {
            window_look::Paint(ChildOf<Image>(specialBonus.get(), "Icon").get(), window_look::UISprite(icon));
        }
    } else {
        Place(earnType, {-115, 0, 0}, 1.05f);
        Place(earn, {115, 0, 0}, 1);
    }
    ui_parts::SetText(salePercent, std::to_string(sale.SalePercent) + "%");

    if (earnType) {
        const std::string name = currency_look::kPackIcons.For(sale.EarnType);
        // The icon from UISupport comes first; the atlas sprite named in the pack table is the
        // fallback.
        auto sprite = UISupport::Instance ? UISupport::Instance->GetIconByCurrency(sale.EarnType) : nullptr;
        if (!sprite && !name.empty()) sprite = window_look::UISprite(name);
        if (name.empty()) earnType->sprite = nullptr;  // a pack of a skin or song has no big icon
        window_look::Paint(earnType.get(), sprite);
        // A stand-in without a picture has no size of its own: the template's size stays.
        if (sprite && sprite->rect.width > 0) earnType->SetNativeSize();
    }
    // Has to follow the layout above, because it overrides parts of it. Place left the amount at
    // scale 1, and an ordinary pack of 500 ends at 1.3, while the longer LIVE24H and VIP texts
    // stay at 1.
    if (sale.EarnType == Currency::LIVE24H) {
        ui_parts::SetText(earn, LocalizationManager::GetString("LIVE24H"));
        ui_parts::SetScale(earn, 1);
    } else if (sale.EarnType == Currency::VIP) {
        // Replaces the icon's place and size from either layout.
        Place(earnType, {-155, 0, 0}, 0.7f);
        ui_parts::SetText(earn, LocalizationManager::GetString("VipDes"));
        ui_parts::SetScale(earn, 1);
    } else {
        ui_parts::SetText(earn, std::to_string(sale.Earn));
        ui_parts::SetScale(earn, 1.3f);
    }
}

void SaleShop::Update() {
    if (!lbTimer || !lbTimer->gameObject().activeInHierarchy() || !GSetting::saleItem) return;
    timer += engine::Time::deltaTime();
    if (timer < 1) return;
    // Drops what went past the second: 0.99 plus a frame of 0.03 gives 1.02 and restarts at 0. The
    // shown time does not drift, since it is read anew from the save at each refresh.
    timer = 0;
    ShowTimeLeft();
}

void SaleShop::ShowTimeLeft() {
    const std::string left = PlayerData::Instance ? PlayerData::Instance->GetSaleTimeString(true) : kTimeUp;
    if (left != kTimeUp) {
        ui_parts::SetText(lbTimer, left);
        return;
    }
    Log("SaleShop: time is up");
    // Hiding the timer also stops Update, which needs it active, so a close that takes several
    // frames is not started again every second.
    Show(lbTimer, false);
    CloseSale();
}

void SaleShop::BtnBuyNow_Click() {
    SoundManager::Play(SoundKey::CLICK);
    AnalyticHelper::Button_Click("sale_buy_now");
    if (!GSetting::saleItem) return;
    const SaleItem& sale = *GSetting::saleItem;
    if (UISupport::Instance && earnType) {
        // Where the icons would fly from and to, were the pack ever granted.
        UISupport& ui = *UISupport::Instance;
        ui.sourcePos = FlatEffect::WorldToAnimationPos(window_look::ScreenCentre(earnType->transform()));
        // Three currencies have a bar to fly to. For the others bar is null and targetPos keeps
        // its earlier value.
        engine::Transform* bar = sale.EarnType == Currency::GOLD      ? ui.goldBar.get()
                                 : sale.EarnType == Currency::DIAMOND ? ui.diamondBar.get()
                                 : sale.EarnType == Currency::LIVE    ? ui.liveBar.get()
                                                                      : nullptr;
        if (engine::Transform* icon = bar ? bar->Find("Icon") : nullptr)
            ui.targetPos = FlatEffect::WorldToAnimationPos(window_look::ScreenCentre(*icon));
        ui.flatEffectCount = 3;
    }
    // No store is built in: nothing is charged or granted, and the player is told so.
    Log("SaleShop: no store purchase here, " + sale.PackName + " is not bought");
    if (UISupport::Instance) UISupport::Instance->ShowNoticeMessage(NoticeMessageId::NOT_AVAIABLE);
}

void SaleShop::BtnCloseSub_Click() {
    SoundManager::Play(SoundKey::CLICK);
    CloseSale();
}

// The pack disappears and isOpen turns false at once, before Close has run. A call on a window
// already closed skips the log line but does the rest again.
void SaleShop::CloseSale() {
    if (open_) Log("SaleShop: closed");
    Show(item_.get(), false);
    open_ = false;
    Close();
}

void SaleShop::Open() {
    if (!Instance) {
        Log("SaleShop: no sale window in this scene");
        return;
    }
    Instance->Init();
}

void SaleShop::AddToScene() {
    RegisterPrefab();
    GameObject* tpl = engine::Resources::LoadPrefab(kPrefabPath);
    // Checked before the canvas is made, so a missing template leaves no empty canvas in the
    // scene.
    if (!tpl) return;
    auto& canvasGo = GameObject::CreateWith<engine::gui::RectTransform>("SaleShopCanvas");
    canvasGo.AddComponent<engine::gui::Canvas>().sortingOrder = kSortingOrder;
    engine::Instantiate(*tpl, &canvasGo.transform(), false);
}
