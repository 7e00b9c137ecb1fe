#pragma once
// Where the player's save reaches services that live in other subsystems (the header bar, the
// home screen, the catalogue stores, the players, analytics). Each service's owner fills its
// slots when the service starts; an empty slot is logged once and does nothing, so the save
// works, and can be tested, on its own.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/Enums.h"
#include "engine/gui/Sprite.h"
#include "engine/render/Material.h"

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

    // Ball skins by resource path. A missing texture is an empty slot; a missing sprite
    // throws, so that ball 0's sprites stand in.
    std::function<std::shared_ptr<engine::render::Texture>(const std::string& path)> loadTexture;
    std::function<std::shared_ptr<engine::gui::Sprite>(const std::string& path)> loadSprite;

    // Analytics: an event song was won.
    std::function<void(const std::string& songName)> musicEventUnlockEventSong;

    // The slots in use; tests replace them whole and put back an empty set afterwards.
    static inline PlayerDataHooks& slots() {
        static PlayerDataHooks hooks;
        return hooks;
    }
};

namespace player_data_hooks {

// One log line per slot name, the first time it is found empty.
void NoteMissing(const char* name);

// Calls the slot, or notes it missing and gives fallback.
template <class R, class... Params, class... Args>
R Call(const std::function<R(Params...)>& slot, const char* name, R fallback, Args&&... args) {
    if (slot) return slot(std::forward<Args>(args)...);
    NoteMissing(name);
    return fallback;
}

template <class... Params, class... Args>
void Call(const std::function<void(Params...)>& slot, const char* name, Args&&... args) {
    if (slot) return slot(std::forward<Args>(args)...);
    NoteMissing(name);
}

}  // namespace player_data_hooks
