#pragma once
// The music event's song: the third step's SONG reward of the configuration's NoteEvent,
// described by an entry of SongEvent. Every reader of the event song goes through here.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Song.h"

namespace event_song {

// The "earn" text of the first SONG reward of the third step; "" when that step has none.
// Throws (with the reason) when the steps are not a list with a third step holding an "earn"
// list, or when that SONG reward carries no text.
std::string RewardPath(const nlohmann::json& noteEvent);

// The event song of path from the SongEvent entries (the last matching entry wins), free and
// priced in notes; a default song when no entry matches. A member of the wrong type is left
// at the default song's value.
Song Describe(const nlohmann::json& songEvent, const std::string& path);
// The same from the configuration's SongEvent.
Song FromConfig(const std::string& path);

// When songs lacks the reward song, it goes to the top (once per matching entry) priced at the
// third step's count of notes. Bad configuration is logged and adds nothing.
void AddRewardSong(std::vector<Song>& songs, const nlohmann::json& noteEvent,
                   const nlohmann::json& songEvent);
// AddRewardSong from the configuration while the event runs with its last step unclaimed.
void AddRewardSongWhileRunning(std::vector<Song>& songs);

}  // namespace event_song
