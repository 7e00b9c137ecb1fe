#pragma once

#include <functional>
#include <string>

// What the interface service asks of screens and systems that are not built with it. Each slot
// has a harmless default; the owners fill them when they start, tests fill them with fakes.
class UILinks {
public:
    // scenes and screens
    std::function<bool()> homeShown;  // a home screen is present
    std::function<bool()> gameShown;  // a game scene is present
    std::function<void(int key)> playSound;
    // game-scene back key
    std::function<bool()> reviveOrResultsShown;
    std::function<bool()> isPlaying;
    std::function<void()> pauseRun;    // stop the run and its follower
    std::function<float()> musicTime;  // current playback time
    std::function<void(float)> musicStop;
    std::function<void(float time)> resumeRun;  // seek, hold and play again
    std::function<void()> pauseResumeClick;     // the pause popup's resume button
    // home-scene back key, one step each; a step returns true when it acted
    std::function<bool()> homeBackSteps;
    std::function<bool()> premiumShopBack;
    std::function<void()> homeTab;
    std::function<void()> closeFileSelector;
    std::function<void()> reviveNoticeClosed;
    std::function<bool()> saleShown;
    std::function<void()> closeSale;
    std::function<void(bool autoOpen)> reloadSale;
    // the song's files before the game scene
    std::function<void()> prepareData;
    std::function<float()> downloadProgress;
    // the player's balances
    std::function<int()> gold, diamond, live;
    std::function<bool()> infiniteLive;
    std::function<void(int currency)> openCurrencyShop;
    std::function<void(const std::string& name)> buttonClick;  // analytics
    // granting a paid item (the save, the shops, analytics)
    std::function<void(const std::string& key, int value)> setIntValue;  // "PlayerGold", ...
    std::function<void()> setTimeResetFreeGold, setTimeResetFreeDiamon, setInfinite24hLive;
    std::function<void(int id)> unlockRoad, unlockBall;
    std::function<void(bool on)> setADSOn, setVIP;
    std::function<bool()> treasureTabShown;
    std::function<void()> reloadTreasure;
    std::function<bool()> premiumShopOpen, premiumShopInPlace, premiumShopShowsFreeList;
    std::function<void(int currency)> premiumShopReload;  // a currency's list; NONE: the free list
    std::function<void()> premiumShopUpdateCurrency;
    std::function<void(int currency, const std::string& source, int amount)> currencyIncome;
    std::function<void(const std::string& name, const std::string& earnType, float price, int priceType)>
        itemBuy;
    std::function<void(const std::string& url)> openUrl;           // logged when empty
    std::function<void(const std::string& text)> copyToClipboard;  // logged when empty
    // music import
    std::function<bool()> importing;
    std::function<void(bool mp3)> importDone;
    std::function<void()> importFailed;

    static UILinks& slots();
    static bool HomeShown();
    static bool GameShown();
    static void PlaySound(int key);
    static void OpenUrl(const std::string& url);
};

namespace UISound {
constexpr int CLICK = 3;
}
