/*
 * Keeps the shared slots; a window check answers false while its slot is empty.
 */
#include "ui/RewardLinks.h"

RewardLinks& RewardLinks::slots() {
    static RewardLinks links;
    return links;
}

bool RewardLinks::DailyRewardShown() {
    return slots().dailyRewardShown && slots().dailyRewardShown();
}

bool RewardLinks::ChallengeShown() {
    return slots().challengeShown && slots().challengeShown();
}
