#pragma once
// Where the player's save reaches the layers above it (the header bar, the home screen, the
// song files, the players, analytics). The composition root fills every link; the save's own
// tests fill the few they watch.

#include <functional>
#include <string>

#include "data/Enums.h"
#include "data/Links.h"

struct PlayerDataHooks {
    // Header bar: balances, and the lives countdown (unlimited: VIP or the 24-hour period).
    std::function<void()> showCurrency;
    std::function<void(const std::string& text, bool unlimited)> showLiveCountDown;
    // Receive popup for a ball or road just unlocked (shown only while home is present).
    std::function<void(Currency type, int id)> showReceiveSpecial;
    // Hides the input-blocking overlay (the leaderboard's friend load).
    std::function<void()> hideOverlay;

    // Home screen: present (slot set, object alive), and its challenge button reload.
    std::function<bool()> isHomePresent;
    std::function<void()> homeLoadChallenge;

    // The language table text (the downloaded file, else the built-in copy).
    std::function<std::string()> loadLanguageData;

    // Music and sound-effect volumes.
    std::function<void(float)> setMusicVolume;
    std::function<void(float)> setSoundVolume;

    // Analytics: an event song was won.
    std::function<void(const std::string& songName)> musicEventUnlockEventSong;

    void CheckLinks(links::LinkCheck& check) const {
        check("PlayerDataHooks.showCurrency", showCurrency);
        check("PlayerDataHooks.showLiveCountDown", showLiveCountDown);
        check("PlayerDataHooks.showReceiveSpecial", showReceiveSpecial);
        check("PlayerDataHooks.hideOverlay", hideOverlay);
        check("PlayerDataHooks.isHomePresent", isHomePresent);
        check("PlayerDataHooks.homeLoadChallenge", homeLoadChallenge);
        check("PlayerDataHooks.loadLanguageData", loadLanguageData);
        check("PlayerDataHooks.setMusicVolume", setMusicVolume);
        check("PlayerDataHooks.setSoundVolume", setSoundVolume);
        check("PlayerDataHooks.musicEventUnlockEventSong", musicEventUnlockEventSong);
    }

    // The links in use; tests replace them whole and put back an empty set afterwards.
    static inline PlayerDataHooks& slots() {
        static PlayerDataHooks hooks;
        return hooks;
    }
};
