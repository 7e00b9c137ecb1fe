#pragma once
// Once per launch refreshes the song, shop and achievement lists from the content server. Each
// list that reads whole replaces the local one and is saved back to its catalogue; the song
// list keeps the versions of the cached files and the selection, the shop list unlocks the
// free balls through the player's save.

#include <functional>
#include <string>

#include "data/RemoteCfg.h"
#include "engine/core/Component.h"

class ListRefresh {
public:
    static constexpr const char* kSongListFile = "songconfig_online.csv";
    static constexpr const char* kShopListFile = "shopconfig_online.csv";
    static constexpr const char* kAchievementListFile = "achievementconfig_online.csv";

    // Routines run on owner, which outlives this.
    explicit ListRefresh(engine::Component& owner) : owner_(owner) {}
    ListRefresh(const ListRefresh&) = delete;
    ListRefresh& operator=(const ListRefresh&) = delete;

    std::string backupSongPath;  // the selected song when the song list refresh started

    void GetOnlineConfigFile();
    // The JSON variant of the song list refresh, from the SongConfig text.
    void GetSongOnline();
    // Refresh routines still running.
    int RefreshesRunning() const { return refreshes_; }

private:
    // One online list: `use` takes the downloaded text and throws when it is bad, which is
    // logged after `failed`.
    engine::Routine FetchList(RemoteKey key, bool blanksAllowed, std::function<void(const std::string&)> use,
                              std::string failed);
    engine::Routine GetListSongOnline();
    engine::Routine GetListShopOnline();
    engine::Routine GetListAchievementOnline();
    void RestoreSelection();

    engine::Component& owner_;
    int refreshes_ = 0;
};
