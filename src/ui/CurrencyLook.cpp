/*
 * Gives the sprite name of a currency within one set of pictures, and offers the small icons as a
 * shortcut.
 */
#include "ui/CurrencyLook.h"

namespace currency_look {

std::string CurrencySprites::For(Currency currency) const {
    switch (currency) {
        case Currency::GOLD:
            return gold;
        case Currency::DIAMOND:
            return diamond;
        case Currency::LIVE:
            return live;
        case Currency::NOTE:
            return note;
        case Currency::ROAD:
            return road;
        case Currency::BALL:
            return ball;
        case Currency::SONG:
            return song;
        case Currency::LIVE24H:
            return live24h;
        case Currency::VIP:
            return vip;
        // A currency without a field here, such as NONE, gets the same result as a field its set
        // leaves out.
        default:
            return "";
    }
}

std::string CurrencyIcon(Currency currency) {
    return kCurrencyIcons.For(currency);
}

}  // namespace currency_look
