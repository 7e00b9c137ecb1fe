#pragma once
// Keeps the song catalogue GSetting::ListSong in step with "songconfig.csv" in the player's
// folder: loads it (or the built-in list), puts won event songs and the event's reward song on
// top, drops repeated and unnumbered rows and records the tutorial song.

#include <functional>
#include <string>
#include <vector>

#include "data/Links.h"
#include "data/Song.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SongItemData : public engine::Component {
public:
    static engine::Ref<SongItemData> Instance;

    // Where the store reaches the start-up controller.
    struct Hooks {
        std::function<void()> onLoaded;  // the start-up controller's flag
        void CheckLinks(links::LinkCheck& check) const { check("SongItemData.onLoaded", onLoaded); }
    };
    static Hooks& hooks();

    void LoadData();
    // Writes the list as it stands; nothing for an empty list. Throws when the write fails.
    void SaveData();

    static const Song* GetSongByPath(const std::string& path);
    static int GetIndexByPath(const std::string& path);
    static int GetIndexByLevel(int level);
    static int GetNewAddId();
    static void Sort();

    // The built-in list; a bad row is logged and skipped so start-up never stalls on it.
    static std::vector<Song> LoadDefaultData();

protected:
    void Awake() override;

private:
    void OnLoadDataDone();
};
