/*
 * Lists the shop catalogue as rows cloned from the ShopItemSelection template inside a scrolling
 * window. RegisterPrefab builds the window's template, AddTo places a copy under a canvas, and
 * Awake hides that copy until Init is called. Init throws away the rows of the last listing, sizes
 * the content for the current catalogue and has AddRow create one row per entry. The child names
 * in the template are the paths FindParts looks up, and the row's child order is what AddRow
 * relies on, so each pair has to change together.
 */
#include "ui/PurchaseShop.h"

#include <algorithm>
#include <string>

#include "data/GSetting.h"
#include "data/TextParse.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/ShopItemSelection.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"

using engine::GameObject;
using engine::Transform;
using engine::gui::RectTransform;

// SettingWindow comes before FindParts because FindParts gives up while window is null.
void PurchaseShop::Awake() {
    if (!Instance) Instance = this;
    SettingWindow();
    FindParts();
    if (window) window->gameObject().SetActive(false);  // hidden until Init
}

void PurchaseShop::FindParts() {
    // The flag is set only once there is a window, so a call that came too early can be repeated
    // from Init. After that it keeps the close listener from being added a second time.
    if (partsFound_ || !window) return;
    partsFound_ = true;
    contentParent = window->Find("1.Scroll/Viewport/Content");
    title = contentParent ? contentParent->Find("Title") : nullptr;
    btnCloseSub = window_look::ChildOf<engine::gui::Button>(title.get(), "BtnClose");
    if (btnCloseSub) btnCloseSub->onClick.AddListener([this] { Close(); });
}

void PurchaseShop::Init() {
    FindParts();
    auto* content = dynamic_cast<RectTransform*>(contentParent.get());
    if (!window || !content) {
        engine::Log("PurchaseShop: no window or content");
        return;
    }
    ShowUI();
    // Old rows are found by tag and not by clearing the content, because the title is a child of
    // the same content and has to stay.
    for (GameObject* old : GameObject::FindGameObjectsWithTag(kRowTag)) engine::Destroy(old);
    const auto rows = static_cast<float>(GSetting::ListShopItem.size());
    // Room for every row plus one step and 300 of margin, but never less than 1378. With 7 rows it
    // is 8 * 165 + 300 = 1620; with 5 rows the sum is 1290, so 1378 is used.
    const float height = std::max(1378.0f, (rows + 1) * stepY + 300);
    content->sizeDelta = {content->sizeDelta.x, height};
    // At height 1620 the title sits at 810 - 150 = 660, the first row another 150 lower at 510,
    // the second at 345 and the seventh at -480.
    const float top = height / 2 - titleDistance;
    if (title) title->SetLocalPosition({0, top, 0});
    // Until a screen width is known, 1080 stands in and the rows come out 980 wide, as wide as the
    // title.
    const float width = (GSetting::ScreenWidth > 0 ? GSetting::ScreenWidth : 1080) - 100;
    for (std::size_t i = 0; i < GSetting::ListShopItem.size(); ++i)
        AddRow(static_cast<int>(i), top - (stepY * static_cast<float>(i) + titleDistance), width);
}

void PurchaseShop::AddRow(int index, float y, float width) {
    ShopItemSelection::RegisterPrefab();
    GameObject* tpl = engine::Resources::LoadPrefab(ShopItemSelection::kPrefabPath);
    if (!tpl) return;
    GameObject& go = engine::Instantiate(*tpl, contentParent.get(), false);
    go.SetName("shop_" + std::to_string(index));
    go.SetTag(kRowTag);
    go.transform().SetLocalPosition({0, y, 0});
    if (auto* rt = dynamic_cast<RectTransform*>(&go.transform())) rt->sizeDelta = {width, rt->sizeDelta.y};
    const ShopItem& row = GSetting::ListShopItem[static_cast<std::size_t>(index)];
    Transform& t = go.transform();
    // The parts below are reached by index 0 to 3, so a shorter template must stop here. The row
    // is already tagged by now, which lets the next Init remove it.
    if (t.childCount() < 4) {
        engine::Log("PurchaseShop: the row template lacks its parts");
        return;
    }
    window_look::Paint(t.GetChild(0)->gameObject().GetComponent<engine::gui::Image>(),
                       window_look::UISprite("diamond"));
    if (auto* name = t.GetChild(1)->gameObject().GetComponent<engine::gui::Text>()) name->text = row.Name;
    // At most one of the two buttons shows: child 2 for ADS, child 3 for USD, neither for another
    // price type. The price text is filled in either way.
    t.GetChild(2)->gameObject().SetActive(row.PriceType == Currency::ADS);
    GameObject& price = t.GetChild(3)->gameObject();
    price.SetActive(row.PriceType == Currency::USD);
    if (auto* label = price.GetComponentInChildren<engine::gui::Text>(true))
        label->text = "$" + FormatG7(row.Price);
}

void PurchaseShop::RegisterPrefab() {
    // The row template is registered even when the window's own is already there; the check below
    // covers only the window.
    ShopItemSelection::RegisterPrefab();
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        auto& window = window_look::WindowRoot(root, UIBuild::kPanel);
        auto& scroll = UIBuild::Stretch(window.gameObject(), "1.Scroll");
        auto& viewport = UIBuild::Stretch(scroll.gameObject(), "Viewport");
        auto& content =
            window_look::ScrollContent(viewport, scroll.gameObject(), "Content", {1080, 1378}, true);
        auto& title = UIBuild::Rect(content.gameObject(), "Title", {980, 150});
        UIBuild::Label(title.gameObject(), "Text", {700, 120}, 64);
        UIBuild::ButtonBox(title.gameObject(), "BtnClose", {130, 130}, "btn_close", "X")
            .transform()
            .SetLocalPosition({400, 0, 0});
        root.AddComponent<PurchaseShop>();
    });
}

void PurchaseShop::AddTo(Transform& canvas) {
    RegisterPrefab();
    if (GameObject* tpl = engine::Resources::LoadPrefab(kPrefabPath))
        engine::Instantiate(*tpl, &canvas, false);
}
