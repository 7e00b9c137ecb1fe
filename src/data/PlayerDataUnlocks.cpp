// What the player owns and has chosen: unlocked songs, balls, roads and achievements, best
// results, music-event songs won, the selected ball and road, and the switches.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/EventSong.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHooks.h"
#include "data/PlayerDataKeys.h"
#include "data/PrefabSupport.h"
#include "data/RemoteCfg.h"
#include "data/TextParse.h"
#include "data/Utilities.h"
#include "engine/core/Log.h"
#include "engine/gui/Sprite.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"

using engine::Log;
using engine::PlayerPrefs;
using namespace player_data_keys;

namespace {

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Song paths become list elements and record fields: only plain file names get in.
bool AcceptPath(const std::string& path, const char* what) {
    // This runs before a path is stored because a '|' or ',' inside it would split the saved list
    // or record when it is read back.
    if (IsPlainFileName(path)) return true;
    Log(std::string(what) + " refused: \"" + path + "\" is not a plain file name");
    return false;
}

bool HomePresent() {
    return links::Call(PlayerDataHooks::slots().isHomePresent, "PlayerDataHooks.isHomePresent", false);
}

// Adds id once; true when it was new.
bool AddId(std::vector<int>& list, int id, const char* key) {
    // The result also tells the caller whether to announce the item. A repeated id returns before
    // the write, so the stored text is left alone.
    if (Contains(list, id)) return false;
    list.push_back(id);
    PlayerPrefs::SetString(key, save_text::IntListText(list));
    return true;
}

// A name is never read back from the record; it must only not break the record or the list.
std::string RecordSafe(std::string text) {
    // The comma separates fields and '|' separates records, so "A|B, C" is stored as "A B  C". The
    // unsigned cast keeps UTF-8 bytes from 0x80 up, which could otherwise compare as negative and
    // be blanked.
    for (char& c : text)
        if (c == ',' || c == '|' || static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

// A missing sprite throws, so that ball 0's stand in.
std::shared_ptr<engine::gui::Sprite> LoadSprite(const std::string& path) {
    auto texture = engine::render::Textures::Load(path);
    if (!texture) throw std::runtime_error("no ball sprite at " + path);
    return engine::gui::Sprite::FromPixels(path, texture->pixels);
}

void LoadBallSprites(PrefabSupport& holder, int index) {
    // Both lists get four empty slots before any load. An exception part-way therefore leaves the
    // pairs already loaded and null in the rest, and a second call starts over from empty slots.
    holder.sprBallF.assign(4, nullptr);
    holder.sprBallL.assign(4, nullptr);
    const std::string base = "Textures/BallSprite/ball_" + std::to_string(index) + "_";
    for (int k = 0; k < 4; ++k) {
        holder.sprBallF[k] = LoadSprite(base + std::to_string(k) + "_f");
        holder.sprBallL[k] = LoadSprite(base + std::to_string(k) + "_l");
    }
}

}  // namespace

// ---------------------------------------------------------------- unlock lists

void PlayerData::WriteUnlockedLevel() const {
    PlayerPrefs::SetString(kUnlockedLevel, save_text::JoinList(UnlockedLevel));
}

bool PlayerData::IsUnlockedLevel(const std::string& level) const {
    return std::find(UnlockedLevel.begin(), UnlockedLevel.end(), level) != UnlockedLevel.end();
}

// Songs are matched by Path alone; name and version play no part.
bool PlayerData::HasWonEventSong(const std::string& path) const {
    return std::any_of(UnlockedEventSong.begin(), UnlockedEventSong.end(),
                       [&](const Song& s) { return s.Path == path; });
}

void PlayerData::UnlockLevel(const std::string& level) {
    Log("Unlock Level = " + level);
    if (!AcceptPath(level, "Unlock Level")) return;
    // A repeated unlock stops here, so it writes nothing and cannot trigger the challenge again.
    if (IsUnlockedLevel(level)) return;
    bool challengeOn = false;
    {
        // The inner scope closes the batch before the home hook below is called. challengeOn
        // carries the decision out of it.
        PlayerPrefs::Batch batch;
        UnlockedLevel.push_back(level);
        auto known = std::find_if(ListSongScore.begin(), ListSongScore.end(),
                                  [&](const SongScore& s) { return s.Path == level; });
        // SetSongScore overwrites an existing entry, hence the search first. A new entry gets best
        // score -1, which differs from the 0 that GetSongBestScore returns for a song without an
        // entry.
        if (known == ListSongScore.end()) SetSongScore(level, 0, 0, -1);  // a try-play result is kept
        WriteUnlockedLevel();
        // When the third song arrives with the counter at 0, the counter becomes 1 and challengeOn
        // is set. A fourth song finds the counter at 1 and skips this.
        if (UnlockedLevel.size() >= 3 && Counter(AchievementType::ACTIVE_CHALLENGE) == 0) {
            SetCounter(AchievementType::ACTIVE_CHALLENGE, 1);
            challengeOn = true;
        }
    }
    if (challengeOn && HomePresent())
        links::Call(PlayerDataHooks::slots().homeLoadChallenge, "PlayerDataHooks.homeLoadChallenge");
}

void PlayerData::UnlockBall(int id) {
    Log("Unlock Ball Id: " + std::to_string(id));
    // The id is added and saved whether or not the home screen is there; only the announcement
    // depends on it. For an id already owned, HomePresent is not even asked.
    if (AddId(UnlockedBall, id, kUnlockedBall) && HomePresent())
        links::Call(PlayerDataHooks::slots().showReceiveSpecial, "PlayerDataHooks.showReceiveSpecial",
                    Currency::BALL, id);
}

void PlayerData::UnlockRoad(int id) {
    Log("Unlock Road Id: " + std::to_string(id));
    // Same order as for balls: store first, then announce a new road only when the home screen is
    // present.
    if (AddId(UnlockedRoad, id, kUnlockedRoad) && HomePresent())
        links::Call(PlayerDataHooks::slots().showReceiveSpecial, "PlayerDataHooks.showReceiveSpecial",
                    Currency::ROAD, id);
}

void PlayerData::UnlockAchievement(int id) {
    Log("Unlock Achievement Id: " + std::to_string(id));
    // The result is ignored because nothing is announced here, so repeating an id only adds a log
    // line.
    AddId(UnlockedAchievement, id, kUnlockedAchievement);
}

void PlayerData::ReceiveAchievement(int id) {
    Log("Receive Achievement Id: " + std::to_string(id));
    AddId(ReceivedAchievement, id, kReceivedAchievement);
}

// ---------------------------------------------------------------- song results

int PlayerData::SetSongScore(const std::string& level, float percent, int star, int bestScore) {
    // -1 means refused: neither the list nor the save has changed.
    if (!AcceptPath(level, "Song score")) return -1;
    auto it = std::find_if(ListSongScore.begin(), ListSongScore.end(),
                           [&](const SongScore& s) { return s.Path == level; });
    if (it == ListSongScore.end()) {
        ListSongScore.emplace_back(level, percent, star, bestScore);
        // emplace_back may move the list to new memory, so the iterator is taken again before the
        // index is worked out.
        it = ListSongScore.end() - 1;
    } else {
        // The values replace the old ones without any comparison, so a caller that wants to keep
        // the best result has to compare before calling.
        it->Star = star;
        it->BestScore = bestScore;
        it->Percent = percent;
    }
    // The whole list is written again on each call, not just the changed entry.
    PlayerPrefs::SetString(kSongScore, SongScoreText(ListSongScore));
    return static_cast<int>(it - ListSongScore.begin());
}

// 0 stands both for a song without an entry and for one with no stars, so the result cannot tell
// them apart.
int PlayerData::GetSongStar(const std::string& level) const {
    for (const auto& s : ListSongScore)
        if (s.Path == level) return s.Star;
    return 0;
}

int PlayerData::GetSongBestScore(const std::string& level) const {
    for (const auto& s : ListSongScore)
        if (s.Path == level) return s.BestScore;
    return 0;
}

float PlayerData::GetSongPercent(const std::string& level) const {
    for (const auto& s : ListSongScore)
        if (s.Path == level) return s.Percent;
    // A song without an entry reads as 0 percent, as in the two getters above.
    return 0;
}

// ---------------------------------------------------------------- event songs

void PlayerData::UnlockEventSong(const std::string& name, const std::string& path) {
    Log("Unlock Event Song Id: " + name + " - " + path);
    if (!AcceptPath(path, "Unlock Event Song")) return;
    for (const auto& song : UnlockedEventSong)
        if (song.Path == path) return;
    // Built before anything changes, so an exception here leaves the lists and the save as they
    // were. The stored name comes from this configuration; the name argument is only logged.
    Song song = event_song::FromConfig(path);
    PlayerPrefs::Batch batch;
    UnlockedEventSong.push_back(song);
    auto known = std::find_if(ListSongScore.begin(), ListSongScore.end(),
                              [&](const SongScore& s) { return s.Path == path; });
    if (known == ListSongScore.end()) SetSongScore(path, 0, 0, -1);  // a tried song keeps its best result
    // The hook runs with the song already in UnlockedEventSong, but before its record is written
    // and while the batch is still open.
    links::Call(PlayerDataHooks::slots().musicEventUnlockEventSong,
                "PlayerDataHooks.musicEventUnlockEventSong", song.Name);
    WriteEventSong();
}

void PlayerData::WriteEventSong() {
    std::vector<std::string> records;
    records.reserve(UnlockedEventSong.size());
    // Each record is name, path, version. Only the name needs RecordSafe, as UnlockEventSong lets
    // in plain file names only.
    for (const auto& song : UnlockedEventSong)
        records.push_back(RecordSafe(song.Name) + "," + song.Path + "," + std::to_string(song.Version));
    PlayerPrefs::SetString(kUnlockedEventSong, save_text::JoinList(records));
}

// ---------------------------------------------------------------- selections

void PlayerData::SetCurrBall(int value) {
    CurrBall = value;
    PlayerPrefs::SetInt(kCurrBall, value);
    // The choice is stored before the textures are loaded, so it holds even when there is no
    // PrefabSupport to receive them.
    SetBallTexture(value);
}

void PlayerData::SetBallTexture(int value) {
    PrefabSupport* holder = PrefabSupport::Instance.get();
    if (!holder) {
        Log("SetBallTexture: no PrefabSupport; ball " + std::to_string(value) + " has no textures");
        return;
    }
    // Ball ids start at 1 and asset names at 0: ball 1 uses "Textures/Ball/ball_0_0" to
    // "ball_0_3".
    const int index = value - 1;
    holder->ballTextures.assign(4, nullptr);  // a missing texture stays an empty slot
    for (int k = 0; k < 4; ++k)
        holder->ballTextures[k] = engine::render::Textures::Load(
            "Textures/Ball/ball_" + std::to_string(index) + "_" + std::to_string(k));
    // Only the sprites fall back to index 0; the textures above keep their empty slots. If the
    // fallback fails as well, the error is logged and the sprites loaded so far remain.
    try {
        LoadBallSprites(*holder, index);
    } catch (const std::exception& e) {
        Log(e.what());
        try {
            LoadBallSprites(*holder, 0);
        } catch (const std::exception& again) {
            Log(again.what());
        }
    }
}

void PlayerData::SetCurrRoad(int value) {
    CurrRoad = value;
    PlayerPrefs::SetInt(kCurrRoad, value);
}

void PlayerData::SetLastSongId(const std::string& id) {
    // An empty id skips the file-name check, which allows the last song to be cleared.
    if (!id.empty() && !AcceptPath(id, "Last song")) return;
    LastSongId = id;
    PlayerPrefs::SetString(kLastSongId, id);
}

void PlayerData::SetCurrentFolderPath(const std::optional<std::string>& path) {
    // No path is treated as an empty one, so the stored folder is cleared and not left at its old
    // value.
    const std::string folder = Utilities::DecodeBlanks(path.value_or(""));
    CurrentFolderPath = folder;
    PlayerPrefs::SetString(kCurrentFolderPath, folder);
}

// The :: is needed because the member Language hides the type of the same name inside the class.
void PlayerData::SetLanguage(::Language lang) {
    Language = lang;
    PlayerPrefs::SetInt(kLanguage, static_cast<int>(lang));
}

// ---------------------------------------------------------------- switches

void PlayerData::SetSoundOn(bool value) {
    // This and the music switch change only the member and the stored 0 or 1. The volumes follow
    // when LoadSoundConfig is called.
    IsSoundOn = value;
    PlayerPrefs::SetInt(kSoundOn, value ? 1 : 0);
}

void PlayerData::SetMusicOn(bool value) {
    IsMusicOn = value;
    PlayerPrefs::SetInt(kMusicOn, value ? 1 : 0);
}

void PlayerData::SetADSOn(bool value) {
    IsAdsOn = value;
    PlayerPrefs::SetInt(kADSOn, value ? 1 : 0);
}

void PlayerData::SetVibrate(bool value) {
    IsVibrate = value;
    PlayerPrefs::SetInt(kIsVibrate, value ? 1 : 0);
}

void PlayerData::SetAutoPlayOn(bool value) {
    IsAutoPlayOn = value;
    PlayerPrefs::SetInt(kAutoPlayOn, value ? 1 : 0);
}

void PlayerData::SetABTest(bool value) {
    IsABTest = value;
    PlayerPrefs::SetInt(kABTest, value ? 1 : 0);
}

void PlayerData::LoadSoundConfig() {
    const auto& slots = PlayerDataHooks::slots();
    // Volumes are derived from the switches on each call: music plays at 1.0 and effects at 0.3,
    // and a switch that is off gives 0.
    links::Call(slots.setMusicVolume, "PlayerDataHooks.setMusicVolume", IsMusicOn ? 1.0f : 0.0f);
    links::Call(slots.setSoundVolume, "PlayerDataHooks.setSoundVolume", IsSoundOn ? 0.3f : 0.0f);
}
