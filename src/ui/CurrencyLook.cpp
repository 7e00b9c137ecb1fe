#include "ui/CurrencyLook.h"

#include "data/PlayerData.h"

namespace currency_look {

int Balance(Currency currency) {
    PlayerData* save = PlayerData::Instance.get();
    if (!save) return 0;
    switch (currency) {
        case Currency::GOLD:
            return save->Gold;
        case Currency::DIAMOND:
            return save->Diamond;
        case Currency::LIVE:
            return save->Live;
        default:
            return 0;
    }
}

const char* BalanceKey(Currency currency) {
    switch (currency) {
        case Currency::GOLD:
            return "PlayerGold";
        case Currency::DIAMOND:
            return "PlayerDiamond";
        case Currency::LIVE:
            return "PlayerLive";
        default:
            return "";
    }
}

std::string CurrencyIcon(Currency currency) {
    switch (currency) {
        case Currency::GOLD:
            return "icon_gold";
        case Currency::DIAMOND:
            return "icon_diamond";
        case Currency::LIVE:
            return "icon_live";
        default:
            return "";
    }
}

}  // namespace currency_look
