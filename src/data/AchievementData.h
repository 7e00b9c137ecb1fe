#pragma once
// The 27 persistent counters (stored as "achi-" + name) and the achievement catalogue store
// "achievementconfig.csv". Raising a counter unlocks the achievements it reaches; their
// notices are queued and shown after the frame's updates while showing is allowed.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/Achievement.h"
#include "data/Enums.h"
#include "data/Links.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AchievementData : public engine::Component {
public:
    static engine::Ref<AchievementData> Instance;
    static inline bool loaded = false;
    static constexpr const char* prefix = "achi-";

    // Where the store reaches the screens, the start-up controller and analytics.
    struct Hooks {
        std::function<void(const Achievement* single)> showNotice;  // nullptr: several at once
        std::function<void()> onCatalogueLoaded;                    // the start-up controller's flag
        std::function<void(AchievementType type)> onSongCounter;    // SONG_START / SONG_END reports
        void CheckLinks(links::LinkCheck& check) const {
            check("AchievementData.showNotice", showNotice);
            check("AchievementData.onCatalogueLoaded", onCatalogueLoaded);
            check("AchievementData.onSongCounter", onSongCounter);
        }
    };
    static Hooks& hooks();

    // Counters: static, acting on Instance (0 and a log line without one).
    static int GetInt(AchievementType type);
    static void SetInt(AchievementType type, int value);
    // One more of the counted event.
    static void Raise(AchievementType type);
    static void Load();
    static void InitSave();
    static std::string ToJson();
    static void FromJson(const std::string& text);
    // The preference key of a counter.
    static std::string Key(AchievementType type);
    // Icon name of a counter type in the interface atlas.
    static const char* GetSpriteName(AchievementType type);

    void SetCanShow(bool isCanShow);
    bool GetCanShow() const { return isCanShowAchievement; }

    // Catalogue store.
    void LoadData();
    void SaveData();

    bool isCanShowAchievement = true;
    bool isShowing = false;
    std::vector<Achievement> needShowAchievement;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void OnLoadDataDone();
    void WriteAll();

    // In load/save order: 0..18, then 20, 19, then 21..26.
    std::vector<std::pair<AchievementType, int>> allAchievement;
};
