#pragma once
// Loads the selected song for the run director's first frame: by the song loader into the
// music player when there is one (the game started through its loading scene), else, for a
// game scene started on its own, the charts straight from the note file with the clock music.

#include <string>

#include "run/RunLinks.h"

class GameController;

class RunSong {
public:
    RunSong() = delete;

    static void Load(GameController& director);
    // The charts of a song's note file in the song folder or the built-in assets ("Songs/"),
    // by the song's Path ("name.mp3"). False, with the reason, when they cannot be read.
    static bool LoadCharts(const std::string& path, Chart& easy, Chart& normal, Chart& advance,
                           std::string& error);
    // The song the scene plays: GSetting::SelectedPath, else the first built-in song.
    static std::string SelectedSongPath();
};
