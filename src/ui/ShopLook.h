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
#include "ui/UIParts.h"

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

using ui_parts::ChildOf;
using ui_parts::Show;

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

// The screen's width ratio, 1 before start-up has measured the screen.
float WidthRatio();

// The balance of a currency and its save key; 0 and "" for anything but gold, diamonds, lives.
int Balance(Currency currency);
const char* BalanceKey(Currency currency);
// The currency's icon name: "icon_gold", "icon_diamond", "icon_live"; "" for others.
std::string CurrencyIcon(Currency currency);
// A pay button's price: the currency's icon on its "Icon" child (kept without one), the amount
// on its "Value" child.
void ShowPrice(engine::Transform& button, Currency currency, float price);

}  // namespace shop_look
