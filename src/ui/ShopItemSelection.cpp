/*
 * Builds the older shop row and turns a press on it into a catalogue index for the window that
 * owns the row. The object's name is the only link between a row and the catalogue, so it is read
 * again on every press and checked against the current list.
 */
#include "ui/ShopItemSelection.h"

#include <string>
#include <string_view>

#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/TextParse.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/FreeItemShop.h"
#include "ui/PurchaseShop.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"

void ShopItemSelection::Start() {
    // The button doubles as the mark that wiring is done: once it is set, no second listener is
    // added.
    if (purchaseButton) return;
    purchaseButton = gameObject().GetComponent<engine::gui::Button>();
    if (purchaseButton) purchaseButton->onClick.AddListener([this] { OnClick(); });
}

void ShopItemSelection::OnClick() {
    const std::string& name = gameObject().name();
    const bool purchase = name.starts_with("shop_");
    const bool free = name.starts_with("free_");
    // Both prefixes are five characters long, so one cut serves both: "shop_12" leaves "12" and
    // gives 12. A name with neither prefix gives no number.
    const std::optional<int> n = purchase || free ? ParseInt(std::string_view(name).substr(5)) : std::nullopt;
    // The negative test has to come before the cast, which would turn -1 into a huge index.
    if (!n || *n < 0 || static_cast<std::size_t>(*n) >= GSetting::ListShopItem.size()) {
        engine::Log("ShopItemSelection: " + name + " names no catalogue row");
        return;
    }
    if (GSetting::ListShopItem[static_cast<std::size_t>(*n)].PriceType != Currency::ADS) return;
    if (purchase && PurchaseShop::Instance) PurchaseShop::Instance->processId = *n;
    if (free && FreeItemShop::Instance) FreeItemShop::Instance->processId = *n;
}

void ShopItemSelection::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](engine::GameObject& root) {
        UIBuild::RectOf(root).sizeDelta = {980, 150};
        root.AddComponent<engine::gui::Image>().color = window_look::kCard;
        root.AddComponent<engine::gui::Button>();
        auto& icon = UIBuild::Panel(root, "Icon", {110, 110}, {1, 1, 1, 1}, "diamond");
        // The icon lets touches through, so a press on it still reaches the row's button.
        icon.raycastTarget = false;
        icon.transform().SetLocalPosition({-400, 0, 0});
        UIBuild::Label(root, "Name", {420, 100}, 48).transform().SetLocalPosition({-100, 0, 0});
        // Both pay buttons sit at the same spot, so a row is meant to show one of them at a time.
        UIBuild::ButtonBox(root, "BtnADS", {240, 110}, "btn_bg_7", LocalizationManager::GetString("Free"))
            .transform()
            .SetLocalPosition({340, 0, 0});
        UIBuild::ButtonBox(root, "BtnUSD", {240, 110}, "btn_bg_3", "$0")
            .transform()
            .SetLocalPosition({340, 0, 0});
        root.AddComponent<ShopItemSelection>();
    });
}
