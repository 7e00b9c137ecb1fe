/*
 * Rebuilds the local song list from the online one while keeping the versions of the files already
 * cached. Merge replaces the list, picks and unlocks the first song, saves, and only then adds the
 * event and reward songs, so that order matters.
 */
#include "songs/SongListMerge.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "data/EventSong.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/SongItemData.h"

std::vector<Song> SongListMerge::CarryVersions(const std::vector<Song>& oldList,
                                               const std::vector<Song>& online) {
    // One pass over each list: a lookup per online song keeps long lists cheap. The first old
    // song of a Path wins, as a search from the front would find it.
    std::unordered_map<std::string_view, int> versions;
    versions.reserve(oldList.size());
    for (const Song& s : oldList) versions.emplace(s.Path, s.Version);
    std::vector<Song> merged;
    merged.reserve(online.size());
    for (const Song& o : online) {
        Song song = o;
        auto old = versions.find(o.Path);
        // The local Version is kept, not the server's: with local 2 and online 5 the song stays at
        // 2, which makes IsReady ask for a download. A new Path starts at 0.
        song.Version = old == versions.end() ? 0 : old->second;
        merged.push_back(std::move(song));
    }
    return merged;
}

std::string SongListMerge::FirstSongPath(const std::vector<Song>& songs) {
    // Songs at Level -1 are passed over; if no other song exists the result is empty and Merge
    // unlocks nothing.
    for (const Song& s : songs)
        if (s.Level != -1) return s.Path;
    return "";
}

void SongListMerge::PutEventSongsFirst(std::vector<Song>& songs, const std::vector<Song>& eventSongs) {
    songs.insert(songs.begin(), eventSongs.begin(), eventSongs.end());
}

void SongListMerge::Merge() {
    PlayerData* save = PlayerData::Instance.get();
    GSetting::ListSong = CarryVersions(GSetting::ListSong, GSetting::ListSongOnline);
    // Chosen before the event songs go to the front, or one of them could become FirstSong.
    GSetting::FirstSong = FirstSongPath(GSetting::ListSong);
    if (!GSetting::FirstSong.empty() && save && !save->IsUnlockedLevel(GSetting::FirstSong))
        save->UnlockLevel(GSetting::FirstSong);
    if (SongItemData::Instance) SongItemData::Instance->SaveData();
    if (save) PutEventSongsFirst(GSetting::ListSong, save->UnlockedEventSong);
    event_song::AddRewardSongWhileRunning(GSetting::ListSong);
}
