#pragma once
// Claiming an achievement's reward, shared by the list's rows and the toast. The claim is
// recorded before anything is given, and an achievement already claimed (say, from the list
// while its toast was still up) gives nothing again.

#include <string>

#include "data/Achievement.h"
#include "engine/core/Math.h"

namespace achievement_claim {

enum class Flight {
    NONE,      // the header simply shows the new balance
    ONE_ICON,  // one currency icon flies from the source point to its header bar
};

// The language key of an achievement's shown name.
std::string NameKey(const Achievement& a);
bool IsUnlocked(int id);
bool IsReceived(int id);

// Records the claim and gives the reward: GOLD, DIAMOND and LIVE add Earn to the balance,
// ROAD and BALL unlock the skin Earn, anything else (SONG too) gives nothing. False, and
// nothing changes, when the achievement is not unlocked, already claimed or there is no save.
bool Claim(const Achievement& a, Flight flight, engine::Vector3 sourcePos = {});

}  // namespace achievement_claim
