#pragma once
// The player's currencies as the windows show them: the balance, its save key and its icon.

#include <string>

#include "data/Enums.h"

namespace currency_look {

// The balance of a currency and its save key; 0 and "" for anything but gold, diamonds, lives.
int Balance(Currency currency);
const char* BalanceKey(Currency currency);
// The currency's icon name: "icon_gold", "icon_diamond", "icon_live"; "" for others.
std::string CurrencyIcon(Currency currency);

}  // namespace currency_look
