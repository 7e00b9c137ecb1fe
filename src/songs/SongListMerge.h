#pragma once
// Replaces the song catalogue with a freshly downloaded list while keeping, for every song,
// the Version of the files already in the cache, so that only changed songs are fetched again.

#include <string>
#include <vector>

#include "data/Song.h"

class SongListMerge {
public:
    SongListMerge() = delete;

    // The online songs in their order, each with the recorded Version of the old song of the
    // same Path (0 when the old list has none).
    static std::vector<Song> CarryVersions(const std::vector<Song>& oldList, const std::vector<Song>& online);
    // The Path of the first song whose Level is not -1; "" when there is none.
    static std::string FirstSongPath(const std::vector<Song>& songs);
    // Copies of the event songs in front of the list, in their order.
    static void PutEventSongsFirst(std::vector<Song>& songs, const std::vector<Song>& eventSongs);

    // The whole merge on GSetting::ListSong from GSetting::ListSongOnline: versions, first
    // song (unlocked for the player), the catalogue saved, event songs on top. Throws when the
    // catalogue cannot be saved (the list is replaced by then).
    static void Merge();
};
