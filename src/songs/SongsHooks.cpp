#include "songs/SongsHooks.h"

#include "data/LocalizationManager.h"
#include "engine/core/Log.h"

SongsHooks& SongsHooks::slots() {
    static SongsHooks hooks;
    return hooks;
}

bool SongsHooks::MusicOn() {
    return !slots().isMusicOn || slots().isMusicOn();
}

bool SongsHooks::SoundOn() {
    return !slots().isSoundOn || slots().isSoundOn();
}

void SongsHooks::Notice(const std::string& key) {
    std::string text = LocalizationManager::GetString(key);
    if (slots().showNotice)
        slots().showNotice(text);
    else
        engine::Log("Notice: " + text);
}
