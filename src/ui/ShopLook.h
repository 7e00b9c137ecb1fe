#pragma once
// What only the shop's rows, tiles and windows use: the colours of its pay buttons, a price on a
// button. The rest of their look is shared with the other windows
// (ui/WindowLook.h).

#include <string>
#include <string_view>

#include "data/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace shop_look {

inline constexpr engine::Color kPay{0.98f, 0.62f, 0.16f, 1};
inline constexpr engine::Color kUsd{0.25f, 0.78f, 0.42f, 1};
// A pay button's price: the currency's icon on its "Icon" child (kept without one), the amount
// on its "Value" child.
void ShowPrice(engine::Transform& button, Currency currency, float price);

}  // namespace shop_look
