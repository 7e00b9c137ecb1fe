#pragma once
// What the home screen asks of screens built elsewhere (shop, daily reward, challenge, music
// event, leaderboard, achievements, sales). Their owners fill the slots when those screens
// land; until then an empty slot logs the request and does nothing.

#include <functional>
#include <string>

#include "data/Enums.h"

class HomeLinks {
public:
    // opening screens
    std::function<void(ShopType type, Currency currency)> openPremiumShop;  // free items, currency shops
    std::function<void()> openAchievements;
    std::function<void()> openChallenge;
    std::function<void()> openSale;
    std::function<void()> openDailyReward;
    std::function<void()> showLeaderboard;  // the platform view of the overall board
    // The player's rank on the overall board; the answer may come later, or never.
    std::function<void(std::function<void(int rank)> answer)> getUserRank;
    // the shop panel
    std::function<void()> reloadCurrShop;
    std::function<void()> checkShow3DBall;
    std::function<void()> hide3DBall;
    std::function<void()> backupShopItems;
    // Back key on the home, one window each, in the order the key tries them; each returns
    // true when it closed something.
    std::function<bool()> closeDailyReward, closeAchievements, closeChallenge, closeLeaderboard;

    static HomeLinks& slots();
    // Runs fn when it is set, else logs "<what>: not available yet".
    static void Call(const std::function<void()>& fn, const char* what);
};
