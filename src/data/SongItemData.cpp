/*
 * Builds the song list in a fixed order: read the file or fall back to the built-in list, note the
 * first numbered song, put won songs and then the event's reward song on top, filter the rows and
 * call the onLoaded hook. The first song is noted before the extra songs go in, so their place at
 * the top cannot make them the first song. The result lives in GSetting::ListSong, which the
 * lookups search from the front.
 */
#include "data/SongItemData.h"

#include <algorithm>
#include <cmath>

#include "data/AchievementData.h"
#include "data/CatalogueFile.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/TextParse.h"
#include "engine/core/Log.h"

engine::Ref<SongItemData> SongItemData::Instance;

namespace {
// Records the first row whose level is not -1. A list without one leaves FirstSong as it was.
void NoteFirstSong(const std::vector<Song>& list) {
    for (const Song& s : list) {
        if (s.Level != -1) {
            GSetting::FirstSong = s.Path;
            return;
        }
    }
}
}  // namespace

SongItemData::Hooks& SongItemData::hooks() {
    static Hooks h;
    return h;
}

void SongItemData::Awake() {
    if (!Instance) Instance = engine::Ref<SongItemData>(this);
}

std::string SongItemData::DefaultResourceName() {
    return catalogue::BuiltInName(GSetting::SONG_CONFIG_FILE);
}

// Also sets FirstSong, so a call changes shared state besides returning the list.
std::vector<Song> SongItemData::LoadDefaultData() {
    std::vector<Song> list = catalogue::ParseBuiltIn<Song>(GSetting::SONG_CONFIG_FILE);
    NoteFirstSong(list);
    return list;
}

void SongItemData::LoadData() {
    const char* file = GSetting::SONG_CONFIG_FILE;
    std::string error;
    if (auto text = catalogue::ReadFileText(file, error)) {
        if (auto list = ParseRows<Song>(*text, &error)) {
            GSetting::ListSong = std::move(*list);
            NoteFirstSong(GSetting::ListSong);
            // Relies on FirstSong having just been noted; without player data the unlock is
            // skipped.
            if (PlayerData* save = PlayerData::Instance.get();
                save && !save->IsUnlockedLevel(GSetting::FirstSong))
                save->UnlockLevel(GSetting::FirstSong);
            OnLoadDataDone();
            return;
        }
    }
    if (!error.empty()) engine::Log(error);
    catalogue::WriteBuiltIn(file, true);
    GSetting::ListSong = LoadDefaultData();
    OnLoadDataDone();
}

// Offers the song of the third event step (index 2), unless the event is off, NOTE_EVENT_EARN is
// past 2 or the song is already listed. The step gives the path and the price; a SongEvent entry
// with the same path gives the name, difficulty and theme.
void SongItemData::AddEventRewardSong() {
    if (!GSetting::isEventNote || AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN) > 2) return;
    nlohmann::json steps = RemoteCfg::GetJson(RemoteKey::NoteEvent);
    if (!steps.is_array() || steps.size() < 3 || !steps[2].is_object()) return;
    const auto& step = steps[2];
    // A count of 150.9 becomes 150; a missing or non-numeric one gives a price of 0.
    int count = step.contains("count") && step["count"].is_number()
                    ? static_cast<int>(std::trunc(step["count"].get<double>()))
                    : 0;
    std::string path;
    if (step.contains("earn") && step["earn"].is_array()) {
        for (const auto& e : step["earn"]) {
            if (e.is_object() && e.value("earnType", "") == "SONG" && e.contains("earn") &&
                e["earn"].is_string()) {
                path = e["earn"].get<std::string>();
                break;
            }
        }
    }
    if (path.empty() || !IsPlainFileName(path) || GetSongByPath(path)) return;
    nlohmann::json events = RemoteCfg::GetJson(RemoteKey::SongEvent);
    if (!events.is_array()) return;
    for (const auto& e : events) {
        if (!e.is_object() || e.value("path", "") != path) continue;
        // Level stays 0, not -1, so the filter for unnumbered rows does not pick this song.
        Song s;
        s.Name = e.value("name", "");
        s.Path = path;
        s.PriceType = Currency::NOTE;
        s.Price = count;
        s.Difficulty = ToUpper(e.value("difficulty", "EASY"));
        s.Theme =
            e.contains("theme") && e["theme"].is_number() ? static_cast<int>(e["theme"].get<double>()) : 0;
        GSetting::ListSong.insert(GSetting::ListSong.begin(), s);
        engine::Log("Copy Song " + std::string(EnumName(s.PriceType)));
    }
}

void SongItemData::OnLoadDataDone() {
    auto& list = GSetting::ListSong;
    engine::Log("Loaded " + std::to_string(list.size()) + " songs");
    const auto won = PlayerData::Instance ? PlayerData::Instance->UnlockedEventSong : std::vector<Song>{};
    // Walking backwards keeps the saved order: won songs A, B put ahead of X give A, B, X.
    for (auto it = won.rbegin(); it != won.rend(); ++it) list.insert(list.begin(), *it);
    // Won songs must be in the list by now, so that one of them is not offered again. A wrongly
    // typed field in the remote JSON can throw; that ends the event step but not the load.
    try {
        AddEventRewardSong();
    } catch (const std::exception& e) {
        engine::Log(std::string("Event song: ") + e.what());
    }

    // A repeated path loses its first copy; unnumbered rows go unless popular songs are on.
    std::vector<std::string> noted;
    // A path is noted once, at its first occurrence, and removal waits until the scan is over
    // because erasing here would shift the indexes. For A, B, A the path A is noted and the list
    // ends as B, A, so a catalogue row outlives a won copy placed above it.
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& p = list[i].Path;
        bool seenBefore = false;
        for (size_t j = 0; j < i; ++j) seenBefore |= list[j].Path == p;
        if (seenBefore) continue;
        size_t count = 0;
        for (const Song& s : list) count += s.Path == p;
        if (count >= 2) noted.push_back(p);
    }
    if (!RemoteCfg::GetBool(RemoteKey::ActivePopularSong)) {
        for (const Song& s : list)
            if (s.Level == -1) noted.push_back(s.Path);
    }
    for (const std::string& p : noted) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Song& s) { return s.Path == p; });
        if (it != list.end()) list.erase(it);
    }
    // The selection travels by path; keep its index pointing at the same song.
    if (int i = GetIndexByPath(GSetting::SelectedPath); i >= 0) GSetting::SelectedId = i;
    links::Call(hooks().onLoaded, "SongItemData.onLoaded");
}

void SongItemData::SaveData() {
    if (GSetting::ListSong.empty()) return;
    catalogue::WriteRowsFile(GSetting::SONG_CONFIG_FILE, WriteRows(kSongListHeader, GSetting::ListSong));
}

// The pointer leads into the list itself, so do not keep it across an insert, erase or sort.
const Song* SongItemData::GetSongByPath(const std::string& path) {
    for (const Song& s : GSetting::ListSong)
        if (s.Path == path) return &s;
    return nullptr;
}

int SongItemData::GetIndexByPath(const std::string& path) {
    for (size_t i = 0; i < GSetting::ListSong.size(); ++i)
        if (GSetting::ListSong[i].Path == path) return static_cast<int>(i);
    return -1;
}

int SongItemData::GetIndexByLevel(int level) {
    for (size_t i = 0; i < GSetting::ListSong.size(); ++i)
        if (GSetting::ListSong[i].Level == level) return static_cast<int>(i);
    return -1;
}

// Only levels 1 to 999 count: with 3, 12 and 1500 the result is 13, and with no such level it is
// 1.
int SongItemData::GetNewAddId() {
    int best = 0;
    for (const Song& s : GSetting::ListSong)
        if (s.Level >= 1 && s.Level <= 999) best = std::max(best, s.Level);
    return best + 1;
}

// Songs of equal level keep their order, and unnumbered ones at -1 come before levels from 0 up.
// Positions change, so look up a kept index again by path.
void SongItemData::Sort() {
    std::stable_sort(GSetting::ListSong.begin(), GSetting::ListSong.end(),
                     [](const Song& a, const Song& b) { return a.Level < b.Level; });
}
