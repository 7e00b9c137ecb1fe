/*
 * Maps a currency to its field in PlayerData, its save key and its header text, looking up
 * PlayerData::Instance on each access. Reads go through Of, while Add writes through SetIntValue
 * under the name that Key returns, so the switches in Of and Key must cover the same currencies as
 * IsCounted.
 */
#include "data/Balance.h"

#include <algorithm>
#include <climits>

#include "data/PlayerData.h"
#include "data/PlayerDataKeys.h"
#include "data/RemoteCfg.h"

namespace balance {

bool IsCounted(Currency currency) {
    return currency == Currency::GOLD || currency == Currency::DIAMOND || currency == Currency::LIVE;
}

int Of(Currency currency) {
    const PlayerData* save = PlayerData::Instance.get();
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

const char* Key(Currency currency) {
    switch (currency) {
        case Currency::GOLD:
            return player_data_keys::kPlayerGold;
        case Currency::DIAMOND:
            return player_data_keys::kPlayerDiamond;
        case Currency::LIVE:
            return player_data_keys::kPlayerLive;
        default:
            return "";
    }
}

std::string Text(Currency currency) {
    const PlayerData* save = PlayerData::Instance.get();
    if (!save || !IsCounted(currency)) return "0";
    if (currency != Currency::LIVE) return std::to_string(Of(currency));
    if (save->isInfiniteLive()) return "∞";
    // With 3 lives and a configured maximum of 5 this gives "3/5".
    return std::to_string(save->Live) + "/" + std::to_string(RemoteCfg::GetInt(RemoteKey::MaxLive));
}

bool Add(Currency currency, long long value) {
    PlayerData* save = PlayerData::Instance.get();
    if (!save || !IsCounted(currency)) return false;
    // The sum is taken in long long before narrowing: 2,000,000,000 + 500,000,000 is stored as
    // 2,147,483,647 instead of wrapping. A negative value subtracts.
    const long long total = std::clamp<long long>(Of(currency) + value, INT_MIN, INT_MAX);
    save->SetIntValue(Key(currency), static_cast<int>(total));
    return true;
}

}  // namespace balance
