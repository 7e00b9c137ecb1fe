#pragma once
// Makes the song set: for each row of the song list, composes the song, writes its chart file
// encrypted to "<name>.bin" and its music to "<name>.mp3" in the content folder, and copies the
// first song's pair into the built-in assets. Rendering is the slow part: it runs in parallel and
// is skipped when the cache says the same arrangement was already rendered to the same file.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "content/GlobalKey.h"
#include "songmaker/Arrangement.h"
#include "songmaker/SongList.h"

namespace songmaker {

struct MakeOptions {
    std::string list;        // content/songs/songs.csv
    std::string contentDir;  // content/songs
    std::string assetsDir;   // assets/Songs
    std::string cacheDir;    // render keys
    Qorvane::Content::ContentKey key;
    int jobs = 4;
};

class SongMaker {
public:
    // The plain chart file of a composed song.
    static std::vector<std::uint8_t> ChartMidi(const SongSpec& recipe, const Arrangement& arrangement);
    // Returns the number of songs that failed; one report line per song.
    static int MakeAll(const MakeOptions& options, std::ostream& report);
};

// Writes through a temporary file and a rename; an unchanged file is only touched, so the build
// sees it as fresh without rewriting it.
void WriteFileIfChanged(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

}  // namespace songmaker
