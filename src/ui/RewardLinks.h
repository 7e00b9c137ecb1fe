#pragma once
// What the reward popups and the mystery box ask of screens built elsewhere: the daily reward,
// the challenge window, the home shop and the home song start. Each slot has a harmless
// default (noted beside it); the owners fill them when they start, tests fill them with fakes.

#include <functional>
#include <string>

#include "data/Enums.h"

class RewardLinks {
public:
    // Reward windows a receive popup closes after its claim.
    std::function<bool()> dailyRewardShown, challengeShown;  // false
    std::function<void()> closeDailyReward, closeChallenge;  // nothing
    // A road or ball was just selected from the receive popup: the home shop marks it selected
    // when its road or ball tab is the one showing.
    std::function<void(Currency type, int id)> shopSelected;  // nothing
    // The shop's ball preview shows again once the receive popup is gone (hidden again while
    // the currency shop sits at rest over it).
    std::function<void()> restoreBallPreview;  // nothing
    // The home screen plays a song, charging a life (HomeController::PlaySong(path, true)).
    std::function<void(const std::string& path)> playSong;  // the home screen when present, else logged

    static RewardLinks& slots();

    static bool DailyRewardShown();
    static bool ChallengeShown();
};
