#include "songs/SongListMerge.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/SongItemData.h"
#include "data/TextParse.h"
#include "engine/core/Log.h"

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
        song.Version = old == versions.end() ? 0 : old->second;
        merged.push_back(std::move(song));
    }
    return merged;
}

std::string SongListMerge::FirstSongPath(const std::vector<Song>& songs) {
    for (const Song& s : songs)
        if (s.Level != -1) return s.Path;
    return "";
}

void SongListMerge::PutEventSongsFirst(std::vector<Song>& songs, const std::vector<Song>& eventSongs) {
    songs.insert(songs.begin(), eventSongs.begin(), eventSongs.end());
}

void SongListMerge::AddNoteEventSong(std::vector<Song>& songs, const nlohmann::json& noteEvent,
                                     const nlohmann::json& songEvent) {
    if (!noteEvent.is_array() || noteEvent.size() < 3 || !noteEvent[2].is_object()) return;
    const auto& step = noteEvent[2];
    std::string path;
    if (auto earn = step.find("earn"); earn != step.end() && earn->is_array()) {
        for (const auto& e : *earn) {
            if (e.is_object() && e.value("earnType", "") == "SONG" && e.contains("earn")) {
                path = e["earn"].is_string() ? e["earn"].get<std::string>() : e["earn"].dump();
                break;
            }
        }
    }
    if (path.empty() || !songEvent.is_array()) return;
    if (!IsPlainFileName(path)) {
        engine::Log("Event song path is not a plain file name: " + path);
        return;
    }
    if (std::any_of(songs.begin(), songs.end(), [&](const Song& s) { return s.Path == path; })) return;
    int count = 0;
    if (auto c = step.find("count"); c != step.end() && c->is_number()) count = c->get<int>();
    for (const auto& e : songEvent) {
        if (!e.is_object() || e.value("path", "") != path) continue;
        Song song;
        song.Name = e.value("name", "");
        song.Path = path;
        song.Price = count;
        song.PriceType = Currency::NOTE;
        song.Difficulty = ToUpper(e.value("difficulty", ""));
        if (auto t = e.find("theme"); t != e.end()) {
            if (t->is_number())
                song.Theme = t->get<int>();
            else if (t->is_string())
                song.Theme = std::atoi(t->get<std::string>().c_str());
        }
        songs.insert(songs.begin(), std::move(song));
    }
}

void SongListMerge::Merge() {
    PlayerData* save = PlayerData::Instance.get();
    GSetting::ListSong = CarryVersions(GSetting::ListSong, GSetting::ListSongOnline);
    GSetting::FirstSong = FirstSongPath(GSetting::ListSong);
    if (!GSetting::FirstSong.empty() && save && !save->IsUnlockedLevel(GSetting::FirstSong))
        save->UnlockLevel(GSetting::FirstSong);
    if (SongItemData::Instance) SongItemData::Instance->SaveData();
    if (save) PutEventSongsFirst(GSetting::ListSong, save->UnlockedEventSong);
    if (GSetting::isEventNote && AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN) <= 2)
        AddNoteEventSong(GSetting::ListSong, RemoteCfg::GetJson(RemoteKey::NoteEvent),
                         RemoteCfg::GetJson(RemoteKey::SongEvent));
}
