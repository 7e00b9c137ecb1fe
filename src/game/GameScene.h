#pragma once
// Builds the game scene "2.Game": the three roads, the follower carrying the ball and the
// camera, the recycling trigger, the road builder with its templates, the end gate, the run
// director and its in-run interface (built in code on the gui toolkit, with the child names
// the director looks up), and the services the run needs when no earlier scene made them.

#include <string>
#include <vector>

#include "run/RunLinks.h"

class GameScene {
public:
    GameScene() = delete;
    static constexpr const char* kName = "2.Game";
    static void Build();

    // The charts of a song's note file in the song folder or the built-in assets ("Songs/"),
    // by the song's Path ("name.mp3"). False, with the reason, when they cannot be read.
    static bool LoadCharts(const std::string& path, Chart& easy, Chart& normal, Chart& advance,
                           std::string& error);
    // The song the scene plays: GSetting::SelectedPath, else the first built-in song.
    static std::string SelectedSongPath();
};
