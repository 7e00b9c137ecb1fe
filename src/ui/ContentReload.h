#pragma once
// The settings' and credits' hidden reload of the song catalogue from the player's stored
// "songconfig.csv". The file is read into a new list; the catalogue is replaced only when the
// whole file reads, so a missing or broken file leaves the songs on screen as they were.

#include <string>

class ContentReload {
public:
    ContentReload() = delete;
    // True when GSetting::ListSong now holds the file's songs; false (logged) when it was kept.
    static bool SwitchContentMode();
    // The same for a given file.
    static bool ReloadFrom(const std::string& path);
};
