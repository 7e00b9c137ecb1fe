/*
 * Ranks users by their score on one board and composes backup records from the preference store. A
 * fixed key list decides both which preferences a backup contains and which received values may be
 * written. CoreUser copies best scores out of PlayerData into its user, and UserEntry turns those
 * into pairs of path and text. Pausing flushes the preferences before a backup is composed, while
 * quitting only flushes. Without a user the profile, score and backup steps do nothing.
 */
#include "data/CoreUser.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "data/AchievementData.h"
#include "data/FirstCopy.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHooks.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

// The keys of the save a backup carries.
constexpr const char* kGameDataKeys[] = {
    "PlayerDataVersion",
    "PlayerGold",
    "PlayerDiamond",
    "PlayerLive",
    "PlayerLastTimeAddLive",
    "DailyGiftReceived",
    "DailyGiftUnlocked",
    "CheckDailyGiftTime",
    "UnlockedLevel",
    "UnlockedBall",
    "UnlockedRoad",
    "UnlockedAchievement",
    "ReceivedAchievement",
    "SoundOn",
    "MusicOn",
    "ADSOn",
    "Language",
    "SongScore",
    "DataVersion",
    "LanguageVersion",
    "Infinite24hLive",
    "TimeResetFreeDiamon",
    "TimeResetFreeGold",
    "CurrBall",
    "CurrRoad",
    "VIP",
    "RateLater",
    "LastLoginDay",
    "Chanllenged",
    "ChallegeRound",
    "CurrChallenge",
    "UnlockedEventSong",
};

// The match is exact and case-sensitive. "AchievementValue" is not in the list, so the DataUpdate
// methods refuse it although GetGameData puts it in the backup.
bool IsGameDataKey(const std::string& key) {
    return std::any_of(std::begin(kGameDataKeys), std::end(kGameDataKeys),
                       [&](const char* k) { return key == k; });
}

// The stored value as its own type; null when absent.
nlohmann::json StoredValue(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) return nullptr;
    // The value counts as an int unless both probes give back their own fallback. A stored INT_MIN
    // looks absent to the first probe, but the second then returns INT_MIN instead of INT_MAX and
    // settles it.
    int low = PlayerPrefs::GetInt(key, INT_MIN);
    if (low != INT_MIN || PlayerPrefs::GetInt(key, INT_MAX) != INT_MAX) return low;
    // A fallback that differs from "" lets a stored empty text be told apart from a value that is
    // not text, which goes on to the float read.
    const std::string unset = "\x01";
    std::string text = PlayerPrefs::GetString(key, unset);
    if (text != unset) return text;
    return PlayerPrefs::GetFloat(key, 0);
}

// "song.mp3" becomes "song", while "song.MP3" stays as it is. The size test keeps the subtraction
// from wrapping around on texts shorter than the extension.
std::string BoardOf(const std::string& path) {
    const std::string ext = ".mp3";
    if (path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
        return path.substr(0, path.size() - ext.size());
    return path;
}

}  // namespace

// ---------------------------------------------------------------- UserEntry

std::map<std::string, std::string> UserEntry::SaveProfiles() const {
    std::map<std::string, std::string> updates;
    updates[auId + "/name"] = name;
    updates[auId + "/fbId"] = fbId;
    // Each score goes out under two paths: for auId "u1", board "song" and score 40,
    // "u1/LeaderBoards/song/u1" and "u1/score/song" both hold "40".
    for (const auto& [board, score] : scores) {
        updates[auId + "/LeaderBoards/" + board + "/" + auId] = std::to_string(score);
        updates[auId + "/score/" + board] = std::to_string(score);
    }
    return updates;
}

std::map<std::string, std::string> UserEntry::SaveScores(const std::string& boardId, int score,
                                                         int total) const {
    return {
        {auId + "/LeaderBoards/" + boardId + "/" + auId, std::to_string(score)},
        {auId + "/score/" + boardId, std::to_string(score)},
        {auId + "/score/Total", std::to_string(total)},
        {auId + "/LeaderBoards/Total/" + auId, std::to_string(total)},
    };
}

std::map<std::string, std::string> UserEntry::Backup() const {
    return {
        {auId + "/gameData", GetGameData()},
        {auId + "/lastDate", save_text::DateTimeText(PlayerData::UTimeToDTime(PlayerData::Now()))},
        {auId + "/version", engine::Application::version()},
        {auId + "/createdDate", createdDate},
    };
}

bool UserEntry::DataUpdate_Int(const std::pair<std::string, int>& pair) {
    if (!IsGameDataKey(pair.first)) {
        engine::Log("DataUpdate refused: " + pair.first + " is not a key of the save");
        return false;
    }
    PlayerPrefs::SetInt(pair.first, pair.second);
    return true;
}

bool UserEntry::DataUpdate_String(const std::pair<std::string, std::string>& pair) {
    if (!IsGameDataKey(pair.first)) {
        engine::Log("DataUpdate refused: " + pair.first + " is not a key of the save");
        return false;
    }
    PlayerPrefs::SetString(pair.first, pair.second);
    return true;
}

std::string UserEntry::GetGameData() {
    nlohmann::json data = nlohmann::json::object();
    // An absent key is still listed, with null as its value.
    for (const char* key : kGameDataKeys) data[key] = StoredValue(key);
    data["AchievementValue"] = AchievementData::ToJson();
    return data.dump();
}

// ---------------------------------------------------------------- CoreUser

void CoreUser::Awake() {
    KeepFirstCopy(*this, instance);
}

std::vector<UserEntry> CoreUser::GetFriendList(const std::string& boardId) const {
    std::vector<UserEntry> list;
    if (user && user->scores.count(boardId)) list.push_back(*user);
    for (const auto& entry : friendList)
        if (entry.scores.count(boardId)) list.push_back(entry);
    // The filter above guarantees that at() finds the board. A stable sort keeps the user ahead of
    // a friend with an equal score.
    std::stable_sort(list.begin(), list.end(), [&](const UserEntry& a, const UserEntry& b) {
        return a.scores.at(boardId) > b.scores.at(boardId);
    });
    // Ties get different ranks: scores 50, 50 and 30 become 1, 2 and 3. The ranks are set on the
    // copies in list, not on user or friendList.
    for (std::size_t i = 0; i < list.size(); ++i) list[i].ranks[boardId] = static_cast<long>(i + 1);
    return list;
}

// There is no friend source to fetch from: the list as it stands is reported loaded.
void CoreUser::ReloadFriends(bool /*force*/) {
    CompletedLoadFriend();
}

void CoreUser::CompletedLoadFriend() {
    engine::Log("CompletedLoadFriend");
    links::Call(PlayerDataHooks::slots().hideOverlay, "PlayerDataHooks.hideOverlay");
    // Set before the event is raised, so handlers already see the list as loaded.
    loadedFriend = true;
    onFriendLoaded.Raise();
}

void CoreUser::SaveProfile() {
    if (!user || !PlayerData::Instance) return;
    int total = 0;
    for (const auto& score : PlayerData::Instance->ListSongScore) {
        // A negative best score is left out of both the board and the total: 120, -1 and 80 give
        // 200.
        if (score.BestScore < 0) continue;
        user->scores[BoardOf(score.Path)] = score.BestScore;
        total += score.BestScore;
    }
    user->scores["Total"] = total;
    user->SaveProfiles();
}

void CoreUser::ReportScore(int score, const std::string& songID) {
    if (!user) return;
    // The total is the stored one, not recomputed with this score; 0 stands in when none is
    // stored.
    user->SaveScores(songID, score, user->scores.count("Total") ? user->scores.at("Total") : 0);
}

void CoreUser::OnApplicationPause(bool paused) {
    if (!paused) return;
    PlayerPrefs::Save();
    if (user) user->Backup();
}

void CoreUser::OnApplicationQuit() {
    PlayerPrefs::Save();
}
