/*
 * Builds the ad-removal popup in code and runs it. RegisterPrefab and Init are tied by child
 * names: "4.BtnBuyNow" and "3.Price" must match in both, or the button stays dead and the price
 * empty. The price is read from the shop catalogue each time Init runs. A click on buy goes
 * through sound, analytics and log to a notice, and starts no purchase.
 */
#include "ui/RemoveADS.h"

#include "data/GSetting.h"
#include "data/TextParse.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/NoticeMessage.h"
#include "ui/RunScreenLayout.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"

namespace {

// The catalogue's ad-removal row priced in dollars, or nullptr.
const ShopItem* AdRemovalRow() {
    // The first matching row wins, so catalogue order matters if there are several. The result
    // points into ListShopItem and is good only while that list is unchanged.
    for (const ShopItem& row : GSetting::ListShopItem)
        if (row.EarnType == Currency::NOADS && row.PriceType == Currency::USD) return &row;
    return nullptr;
}

}  // namespace

void RemoveADS::Init() {
    if (!instance) instance = this;
    SettingWindow();
    if (window) {
        if (engine::Transform* b = window->Find("4.BtnBuyNow"))
            btnBuyNow = b->gameObject().GetComponent<engine::gui::Button>();
        // Each run of Init adds one more listener, so it should run once per popup object.
        if (btnBuyNow) btnBuyNow->onClick.AddListener([this] { BtnBuyNow_Click(); });
        if (engine::Transform* price = window->Find("3.Price")) {
            const ShopItem* row = AdRemovalRow();
            // With no matching row the label is hidden, and the row test below keeps the null
            // pointer from being read.
            price->gameObject().SetActive(row != nullptr);
            if (auto* text = price->gameObject().GetComponent<engine::gui::Text>(); text && row)
                text->text = "$" + FormatG7(row->Price);
        }
    }
    ShowPopup();
}

void RemoveADS::BtnBuyNow_Click() {
    SoundManager::Play(SoundKey::CLICK);
    AnalyticHelper::Button_Click("remove_ads_buy");
    engine::Log("RemoveADS: no store purchase here, ads stay on");
    if (UISupport::Instance) UISupport::Instance->ShowNoticeMessage(NoticeMessageId::NOT_AVAIABLE);
}

void RemoveADS::RegisterPrefab() {
    UISupport::RegisterPopup<RemoveADS>(UISupport::POPUP_REMOVE_ADS, [](engine::GameObject& root) {
        using namespace run_layout;
        UIBuild::PopupRoot(root);
        auto& window = UIBuild::Panel(root, "Window", {860, 900}, UIBuild::kPanel, "popup_bg");
        engine::GameObject& w = window.gameObject();
        Localize(LabelAt(w, "1.Title", {0, 330}, {560, 110}, 72), "REMOVE_ADS");
        PanelAt(w, "2.Icon", {0, 90}, {260, 260}, engine::Color::White(), "icon_video").raycastTarget = false;
        // Added after the icon so that it is drawn over it.
        PanelAt(w, "Cross", {90, 10}, {130, 130}, engine::Color::White(), "icon_close").raycastTarget = false;
        LabelAt(w, "3.Price", {0, -130}, {400, 120}, 84, "").color = kGold;
        ButtonAt(w, "4.BtnBuyNow", {0, -310}, {520, 160}, "btn_bg_3", "BUY_NOW", kGreen);
        ButtonAt(w, "0.BtnClose", {360, 380}, {130, 130}, "icon_close", "", engine::Color::White());
        root.AddComponent<RemoveADS>().animate = PopUpAnimate::SLIDEDOWN;
    });
}
