/*
 * Puts a price on a pay button through its child objects; an empty icon name or a missing "Value"
 * child leaves that part of the button as it was.
 */
#include "ui/ShopLook.h"

#include "data/TextParse.h"
#include "engine/gui/Text.h"
#include "ui/CurrencyLook.h"
#include "ui/WindowLook.h"

namespace shop_look {

void ShowPrice(engine::Transform& button, Currency currency, float price) {
    const std::string icon = currency_look::CurrencyIcon(currency);
    if (!icon.empty())
        window_look::Paint(window_look::ChildOf<engine::gui::Image>(&button, "Icon").get(),
                           window_look::UISprite(icon));
    if (auto value = window_look::ChildOf<engine::gui::Text>(&button, "Value")) value->text = FormatG7(price);
}

}  // namespace shop_look
