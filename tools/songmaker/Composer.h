#pragma once
// Composes a song from its list row: sections, chords, a melody built from repeated motifs,
// bass, pad and drums in the row's style. The same row always gives the same song.

#include <string>

#include "songmaker/Arrangement.h"
#include "songmaker/SongList.h"

namespace songmaker {

class Composer {
public:
    static bool KnowsStyle(const std::string& style);
    static Arrangement Compose(const SongSpec& recipe);
};

}  // namespace songmaker
