#pragma once
// The player's currencies as the windows show them: the sprite names by currency, one set per
// kind of picture. Balances and their save keys are the base data's (data/Balance.h).

#include <string>

#include "data/Enums.h"

namespace currency_look {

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

}  // namespace currency_look
