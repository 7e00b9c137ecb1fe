/*
 * Reads a song list from a file and moves it into GSetting::ListSong once all checks have passed.
 * SwitchContentMode just forms the path in the persistent data folder and hands it to ReloadFrom.
 */
#include "ui/ContentReload.h"

#include <exception>
#include <filesystem>

#include "app/GSetting.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "songs/Song.h"

bool ContentReload::SwitchContentMode() {
    std::filesystem::path file =
        std::filesystem::path(engine::Application::persistentDataPath()) / GSetting::SONG_CONFIG_FILE;
    return ReloadFrom(file.string());
}

bool ContentReload::ReloadFrom(const std::string& path) {
    // An exception from reading or parsing ends here as a logged false and does not reach the
    // caller.
    try {
        std::optional<std::string> text = engine::ReadTextFile(path);
        if (!text) {
            engine::Log("SwitchContentMode: cannot read " + path + "; the song list is kept");
            return false;
        }
        std::string error;
        std::optional<std::vector<Song>> songs = ParseSongList(*text, &error);
        // A list that parses but holds no songs is refused like a parse error.
        if (!songs || songs->empty()) {
            engine::Log("SwitchContentMode: " + path + ": " + (songs ? "no songs" : error) +
                        "; the song list is kept");
            return false;
        }
        GSetting::ListSong = std::move(*songs);
        engine::Log("SwitchContentMode: " + std::to_string(GSetting::ListSong.size()) + " songs");
        return true;
    } catch (const std::exception& e) {
        engine::Log(std::string("SwitchContentMode: ") + e.what() + "; the song list is kept");
        return false;
    }
}
