#pragma once
// The song set: one row per song in content/songs/songs.csv. The first two columns (Path, Name)
// are what the song catalogue reads; the others drive the composer.

#include <string>
#include <vector>

namespace songmaker {

enum class Mode { Major, Minor, Dorian, Mixolydian };

struct SongSpec {
    std::string path;  // file name of the music, "<name>.mp3"
    std::string title;
    int bpm = 120;
    int keyRoot = 0;  // pitch class of the tonic, C = 0
    Mode mode = Mode::Major;
    std::string style;  // a style the composer knows
    int seconds = 120;  // wanted length
    unsigned seed = 1;

    // The cache file names: the path without ".mp3".
    std::string BaseName() const { return path.substr(0, path.size() - 4); }
};

// Reads the list; throws std::runtime_error naming the line of a bad row.
std::vector<SongSpec> ReadSongList(const std::string& file);
std::vector<SongSpec> ParseSongList(const std::string& text);
// A plain file name ending in ".mp3": no '/', '\\', "..", ',', '|' or control characters.
bool IsPlainSongPath(const std::string& path);

}  // namespace songmaker
