/*
 * Finds the song offered as an event reward and puts it into a song list. RewardPath takes the
 * path from the step list, and Describe looks that path up among the song entries; AddRewardSong
 * joins the two and sets the price. Malformed steps throw inside RewardPath, and AddRewardSong
 * turns that into a log line. The list is changed only after the path, duplicate and list checks
 * pass.
 */
#include "data/EventSong.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "data/TextParse.h"
#include "engine/core/Log.h"

namespace event_song {
namespace {

// A JSON number truncated to an int; fallback when it is not a number or out of range.
int TruncatedInt(const nlohmann::json& value, int fallback) {
    if (!value.is_number()) return fallback;
    const double n = std::trunc(value.get<double>());
    // The bound is checked before the cast, because converting a double outside the range of int
    // is undefined. 2.9 gives 2; 5e9 gives the fallback.
    return std::abs(n) < 1e9 ? static_cast<int>(n) : fallback;
}

// The result refers into noteEvent and must not outlive it.
const nlohmann::json& ThirdStep(const nlohmann::json& noteEvent) {
    if (!noteEvent.is_array()) throw std::runtime_error("NoteEvent is not a JSON list");
    if (noteEvent.size() < 3 || !noteEvent[2].is_object())
        throw std::runtime_error("NoteEvent has no third step");
    return noteEvent[2];
}

bool Matches(const nlohmann::json& entry, const std::string& path) {
    if (!entry.is_object()) return false;
    auto p = entry.find("path");
    return p != entry.end() && p->is_string() && p->get<std::string>() == path;
}

}  // namespace

std::string RewardPath(const nlohmann::json& noteEvent) {
    const nlohmann::json& step = ThirdStep(noteEvent);
    auto earn = step.find("earn");
    if (earn == step.end() || !earn->is_array())
        throw std::runtime_error("NoteEvent step 3 has no earn list");
    for (const auto& reward : *earn) {
        if (!reward.is_object()) continue;
        auto type = reward.find("earnType");
        if (type == reward.end() || !type->is_string() || type->get<std::string>() != "SONG") continue;
        auto path = reward.find("earn");
        if (path == reward.end() || !path->is_string())
            throw std::runtime_error("NoteEvent SONG reward without a path");
        return path->get<std::string>();
    }
    return "";
}

Song Describe(const nlohmann::json& songEvent, const std::string& path) {
    Song song;
    if (!songEvent.is_array()) return song;
    for (const auto& entry : songEvent) {
        // There is no break, so a later match writes over the same song. A name it lacks stays as
        // the earlier match set it.
        if (!Matches(entry, path)) continue;
        song.Path = path;
        song.Price = 0;
        song.PriceType = Currency::NOTE;
        if (auto n = entry.find("name"); n != entry.end() && n->is_string())
            song.Name = n->get<std::string>();
        if (auto d = entry.find("difficulty"); d != entry.end() && d->is_string())
            song.Difficulty = ToUpper(d->get<std::string>());
        if (auto t = entry.find("theme"); t != entry.end()) song.Theme = TruncatedInt(*t, song.Theme);
    }
    return song;
}

Song FromConfig(const std::string& path) {
    return Describe(RemoteCfg::GetJson(RemoteKey::SongEvent), path);
}

void AddRewardSong(std::vector<Song>& songs, const nlohmann::json& noteEvent,
                   const nlohmann::json& songEvent) {
    std::string path;
    try {
        path = RewardPath(noteEvent);
    } catch (const std::exception& e) {
        engine::Log(std::string("Event song: ") + e.what());
        return;
    }
    if (path.empty()) return;
    if (!IsPlainFileName(path)) {
        engine::Log("Event song path is not a plain file name: " + path);
        return;
    }
    // Checked once before inserting, so a second run adds nothing while two matching entries in
    // one run both go in.
    if (std::any_of(songs.begin(), songs.end(), [&](const Song& s) { return s.Path == path; })) return;
    if (!songEvent.is_array()) {
        engine::Log("Event song: SongEvent is not a JSON list");
        return;
    }
    // The index is valid because RewardPath has already thrown unless a third step exists and is
    // an object.
    const nlohmann::json& step = noteEvent[2];
    const int count = step.contains("count") ? TruncatedInt(step["count"], 0) : 0;
    // One copy per matching entry, each built from that entry alone.
    for (const auto& entry : songEvent) {
        if (!Matches(entry, path)) continue;
        Song song = Describe(nlohmann::json::array({entry}), path);
        song.Price = count;
        engine::Log("Copy Song " + std::string(EnumName(song.PriceType)));
        // Inserting at the front reverses the matches: entries A and B end up as B, A, then the
        // old songs.
        songs.insert(songs.begin(), std::move(song));
    }
}

void AddRewardSongWhileRunning(std::vector<Song>& songs) {
    // Counter values up to 2 let the song in, 3 and above keep it out. Both tests come before the
    // configuration is read.
    if (!GSetting::isEventNote || AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN) > 2) return;
    AddRewardSong(songs, RemoteCfg::GetJson(RemoteKey::NoteEvent), RemoteCfg::GetJson(RemoteKey::SongEvent));
}

}  // namespace event_song
