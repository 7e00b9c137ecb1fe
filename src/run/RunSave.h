#pragma once
// The save's choices the run follows: the loaded save's, else (a game scene started before
// the save was loaded) the store's.

#include "data/PlayerData.h"

namespace run_save {

inline const PlayerData* Loaded() {
    return PlayerData::Instance && PlayerData::Instance->isLoadPlayerDataDone ? PlayerData::Instance.get()
                                                                              : nullptr;
}
inline int CurrBall() {
    return Loaded() ? Loaded()->CurrBall : PlayerData::GetCurrBall();
}
inline int CurrRoad() {
    return Loaded() ? Loaded()->CurrRoad : PlayerData::GetCurrRoad();
}
inline bool IsVibrate() {
    return Loaded() ? Loaded()->IsVibrate : PlayerData::GetVibrate();
}

}  // namespace run_save
