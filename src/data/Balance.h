#pragma once
// The player's gold, diamonds and lives by currency: amount, save key, header text and a grant.

#include <string>

#include "data/Enums.h"

namespace balance {

// True for the three counted currencies: gold, diamonds and lives.
bool IsCounted(Currency currency);
// The balance; 0 for other currencies or before the save is loaded.
int Of(Currency currency);
// The save key ("PlayerGold", "PlayerDiamond", "PlayerLive"); "" for other currencies.
const char* Key(Currency currency);
// The balance as the header shows it: lives as "n/max", or "∞" while they are unlimited.
std::string Text(Currency currency);
// Adds value (capped at the int range) and stores it; false for other currencies or no save.
bool Add(Currency currency, long long value);

}  // namespace balance
