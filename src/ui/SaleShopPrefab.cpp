// The sale window's template: a dim backdrop over the whole canvas, the title and the time left
// above an 860 x 1100 board holding the discount badge, the pack (main icon and amount, the
// bonus box on the right) and the old and new prices, then the buy button and the close button
// on the board's corner. Everything fits the narrowest phone canvas (886 units wide); game logic
// finds every part by name.

#include "data/UIRectExtensions.h"
#include "engine/assets/Resources.h"
#include "ui/RunScreenLayout.h"
#include "ui/SaleShop.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"

using engine::GameObject;
using run_layout::ButtonAt;
using run_layout::LabelAt;
using run_layout::PanelAt;

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kPriceOld{0.72f, 0.72f, 0.86f, 1};
constexpr engine::Color kBadge{0.98f, 0.30f, 0.52f, 1};

engine::gui::Text& Fitting(engine::gui::Text& text, int minSize) {
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = minSize;
    text.resizeTextMaxSize = text.fontSize;
    return text;
}

// The box right of the main icon: a skin or song ("Special") or a currency amount ("Currency").
void BonusBox(GameObject& item) {
    auto& bonus = UIBuild::Rect(item, "Bonus", {280, 320});
    bonus.SetLocalPosition({200, 0, 0});
    LabelAt(bonus.gameObject(), "Plus", {-150, 0}, {70, 100}, 80, "+").color = run_layout::kGold;
    auto& special = UIBuild::Rect(bonus.gameObject(), "Special", {280, 320});
    PanelAt(special.gameObject(), "Icon", {0, 0}, {200, 200}, kWhite, "icon_earn_road").raycastTarget = false;
    auto& currency = UIBuild::Rect(bonus.gameObject(), "Currency", {280, 320});
    PanelAt(currency.gameObject(), "Icon", {0, 40}, {150, 150}, kWhite, "icon_gold").raycastTarget = false;
    Fitting(LabelAt(currency.gameObject(), "Lb", {0, -90}, {260, 90}, 60, "0"), 40);
    currency.gameObject().SetActive(false);
}

}  // namespace

void SaleShop::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        auto& rootRt = UIBuild::RectOf(root);
        UIRectExtensions::SetAnchor(rootRt, AnchorPresets::StretchAll);
        rootRt.sizeDelta = {0, 0};
        auto& window = UIBuild::Stretch(root, "Window");
        window.gameObject().AddComponent<engine::gui::Image>().color = {0, 0, 0, 0.8f};  // takes every touch
        GameObject& w = window.gameObject();

        auto& board = PanelAt(w, "Board", {0, -40}, {860, 1100}, window_look::kCard, "popup_bg");
        board.raycastTarget = false;
        GameObject& b = board.gameObject();
        auto& badge = PanelAt(b, "Badge", {-330, 500}, {190, 190}, kBadge, "panel_soft");
        badge.color = kBadge;  // a white shape: the badge takes its own colour
        badge.raycastTarget = false;
        LabelAt(b, "Value", {-330, 500}, {170, 110}, 60, "0%");

        auto& item = PanelAt(b, "Item", {0, 100}, {780, 380}, {0.24f, 0.23f, 0.44f, 1}, "bg_card");
        item.raycastTarget = false;
        PanelAt(item.gameObject(), "EarnType", {-115, 0}, {224, 116}, kWhite, "icon_gold_x3").raycastTarget =
            false;
        Fitting(LabelAt(item.gameObject(), "Earn", {115, 0}, {300, 150}, 60, "0"), 40);
        BonusBox(item.gameObject());

        auto& priceOld = LabelAt(b, "PriceOld", {-200, -170}, {300, 110}, 64, "$0");
        priceOld.color = kPriceOld;
        PanelAt(priceOld.gameObject(), "Strike", {0, 0}, {210, 8}, kBadge).raycastTarget = false;
        LabelAt(b, "PriceNew", {160, -170}, {400, 130}, 92, "$0").color = run_layout::kGold;

        Fitting(LabelAt(w, "Title", {0, 400}, {500, 110}, 72), 44);
        LabelAt(w, "Timer", {0, 300}, {600, 90}, 60, "00 : 00 : 00").color = run_layout::kGold;
        ButtonAt(w, "btnBuyNow", {0, -420}, {560, 160}, "btn_bg_3", "BUY_NOW", run_layout::kGreen);
        ButtonAt(w, "0.BtnClose", {370, 450}, {130, 130}, "icon_close", "", kWhite);

        root.AddComponent<SaleShop>();
    });
}
