#pragma once
// The signed-in social user and his friends, for the leaderboard screens. There is no social
// sign-in: the user is never set and the friend list stays empty, so what is live is the
// ranking of a user list for one board, the friends-loaded notice and flushing the store when
// the app pauses or quits. The online-database records are composed and dropped.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/LocalizationManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Handlers without arguments (the same handler list the language table raises).
using UserEvent = LanguageChangeEvent;

class UserEntry {
public:
    std::string auId;  // user id
    std::string fbId;  // social-network id
    std::string name;
    std::string photoUrl;
    std::map<std::string, int> scores;  // board id (song Path without ".mp3", or "Total") -> score
    std::map<std::string, long> ranks;  // board id -> rank
    std::string gameData;
    std::string createdDate;
    std::string lastDate;
    std::string lang;
    std::string version;
    std::string profileKey;

    // Path -> value updates for an online user database; there is none, so they go nowhere.
    std::map<std::string, std::string> SaveProfiles() const;
    std::map<std::string, std::string> SaveScores(const std::string& boardId, int score, int total) const;
    std::map<std::string, std::string> Backup() const;
    void Delete() {}
    // A received value for one of the save's keys (others are refused, logged); nothing calls these.
    static bool DataUpdate_Int(const std::pair<std::string, int>& pair);
    static bool DataUpdate_String(const std::pair<std::string, std::string>& pair);
    // The save's stored values by key, plus "AchievementValue", as JSON text.
    static std::string GetGameData();
};

class CoreUser : public engine::Component {
public:
    static inline engine::Ref<CoreUser> instance;

    std::optional<UserEntry> user;  // nothing sets it
    std::vector<UserEntry> friendList;
    bool loadedFriend = false;
    UserEvent onFriendLoaded;
    UserEvent onLogged;  // never raised

    // The user (when set) and the friends that have a score on the board, highest first, each
    // given its rank (position + 1) on that board.
    std::vector<UserEntry> GetFriendList(const std::string& boardId) const;
    void ReloadFriends(bool force);
    void CompletedLoadFriend();
    void AuthStateChanged() {}
    void ReloadUI() {}
    // Not called: the best scores by board id, and one score report.
    void SaveProfile();
    void ReportScore(int score, const std::string& songID);

protected:
    // The first copy becomes the instance and survives scene loads; a later copy destroys its object.
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
