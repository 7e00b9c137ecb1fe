#pragma once
// What the shop's rows, tiles and windows share: pictures by name (a named stand-in while the
// art lacks one, so the screens still say which state they show), children by path, and the
// colours of the plain shapes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/Enums.h"
#include "data/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Sprite.h"

class ShopItem;

namespace shop_look {

inline constexpr engine::Color kCard{0.16f, 0.19f, 0.33f, 1};
inline constexpr engine::Color kPay{0.98f, 0.62f, 0.16f, 1};
inline constexpr engine::Color kVideo{0.55f, 0.36f, 0.92f, 1};
inline constexpr engine::Color kUsd{0.25f, 0.78f, 0.42f, 1};
inline constexpr engine::Color kLine{1, 1, 1, 0.15f};

// A sprite of the interface atlas, or of the home screen's atlas; a named stand-in without art.
std::shared_ptr<engine::gui::Sprite> UISprite(const std::string& name);
std::shared_ptr<engine::gui::Sprite> HomeSprite(const std::string& name);
// Sets the picture; a stand-in keeps the image's colour, real art is drawn untinted.
void Paint(engine::gui::Image* image, std::shared_ptr<engine::gui::Sprite> sprite);

template <class T>
engine::Ref<T> ChildOf(const engine::Transform* parent, std::string_view path) {
    if (!parent) return {};
    engine::Transform* t = parent->Find(path);
    return t ? engine::Ref<T>(t->gameObject().GetComponent<T>()) : engine::Ref<T>();
}

template <class T>
void Show(const engine::Ref<T>& r, bool on) {
    if (r) r->gameObject().SetActive(on);
}
inline void Show(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

// Returns every pooled copy of a list to its pool and empties the list.
template <class T>
void Recycle(std::vector<engine::Ref<T>>& list) {
    for (auto& item : list)
        if (item) ObjectPool::Recycle(&item->gameObject());
    list.clear();
}

// A shop window's template root, stretched over its canvas, and its "Window" child: a full
// backdrop of this colour that takes every touch around the window's panel.
engine::gui::RectTransform& WindowRoot(engine::GameObject& root, engine::Color backdrop);

// A scrolling list in a viewport: the viewport masks its content and takes a drag anywhere on
// it; the content child of this name and size scrolls one way, through a scroll on scroller.
engine::gui::RectTransform& ScrollContent(engine::gui::RectTransform& viewport, engine::GameObject& scroller,
                                          const std::string& name, engine::Vector2 size, bool vertical);

// The screen point of a rectangle's centre (the fly-in layer's source and target).
engine::Vector3 ScreenCentre(engine::Transform& t);

// Upper case of a UTF-8 text for Latin (with Vietnamese), Greek and Cyrillic letters; other
// characters are kept.
std::string ToUpper(std::string_view text);

// The screen's width ratio, 1 before start-up has measured the screen.
float WidthRatio();

// Sprite names by currency, one set per kind of picture; "" where the set has none.
struct CurrencySprites {
    const char* gold = "";
    const char* diamond = "";
    const char* live = "";
    const char* note = "";
    const char* road = "";
    const char* ball = "";
    const char* song = "";
    const char* live24h = "";
    const char* vip = "";
    std::string For(Currency currency) const;
};
// The small coin, gem and heart.
inline constexpr CurrencySprites kCurrencyIcons{
    .gold = "icon_gold", .diamond = "icon_diamond", .live = "icon_live"};
// A popup's reward: the small icons and the event note.
inline constexpr CurrencySprites kRewardIcons{
    .gold = "icon_gold", .diamond = "icon_diamond", .live = "icon_live", .note = "icon_note"};
// A skin or song reward.
inline constexpr CurrencySprites kSpecialIcons{
    .road = "icon_earn_road", .ball = "icon_earn_ball", .song = "icon_earn_song"};
// An achievement row's reward.
inline constexpr CurrencySprites kAchievementRowIcons{.gold = "icon_gold",
                                                      .diamond = "icon_diamond",
                                                      .live = "icon_live",
                                                      .road = "icon_earn_road",
                                                      .ball = "icon_earn_ball",
                                                      .song = "icon_earn_song"};
// The achievement toast's reward: skins show their achievement pictures.
inline constexpr CurrencySprites kAchievementToastIcons{
    .gold = "icon_gold", .diamond = "icon_diamond", .live = "icon_live", .road = "achi_8", .ball = "achi_7"};
// A pack's big header-style icon.
inline constexpr CurrencySprites kPackIcons{.gold = "icon_gold_x3",
                                            .diamond = "icon_diamond_x4",
                                            .live = "icon_live_x3",
                                            .live24h = "24H",
                                            .vip = "VIP"};
std::string CurrencyIcon(Currency currency);  // kCurrencyIcons.For(currency)
// A pay button's price: the currency's icon on its "Icon" child (kept without one), the amount
// on its "Value" child.
void ShowPrice(engine::Transform& button, Currency currency, float price);

}  // namespace shop_look
