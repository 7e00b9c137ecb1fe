#pragma once
// A world with an empty store, the configuration table, the save, the achievement counters and
// the results window made from its template (no game scene). Tests settle results on it and
// step the clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensPresent.h"
#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHooks.h"
#include "data/RemoteCfg.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "ui/EndGame.h"
#include "ui/PremiumShop.h"

namespace results_test {

inline Song MakeSong(const std::string& path, Currency priceType = Currency::NONE, int price = 0) {
    Song s;
    s.Path = path;
    s.Name = path;
    s.Level = 1;
    s.PriceType = priceType;
    s.Price = price;
    return s;
}

// Resets the blackboard fields these screens read.
inline void ResetBlackboard() {
    GSetting::IsRelease = true;
    GSetting::IsTest = false;
    GSetting::IsFirstPlay = false;
    GSetting::IsTryPlay = false;
    GSetting::TryPlayCount = 0;
    GSetting::isEventNote = false;
    GSetting::IsActiveAds = false;
    GSetting::IsAutoPlay = false;
    GSetting::IsGodMode = false;
    GSetting::IsDisableEndlessMode = false;
    GSetting::EventSongUnlocking.reset();
    GSetting::CurrentChallenge.reset();
    GSetting::ListSong.clear();
    GSetting::SelectedId = 0;
    GSetting::SelectedPath.clear();
}

// The store, configuration, save and counters every results test starts from.
class SaveWorld : public ::testing::Test {
protected:
    SaveWorld() {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        ResetBlackboard();
        PlayerDataHooks::slots() = {};
        world.BeginBuild();
        cfg = &engine::GameObject::Create("RemoteCfg").AddComponent<RemoteCfg>();
        save = &engine::GameObject::Create("PlayerData").AddComponent<PlayerData>();
        auto& counters = engine::GameObject::Create("AchievementData");
        counters.AddComponent<AchievementData>();
        // As in the game, the save and the counters outlive scene loads.
        engine::DontDestroyOnLoad(save->gameObject());
        engine::DontDestroyOnLoad(counters);
        world.EndBuild();
    }
    ~SaveWorld() override {
        PlayerDataHooks::slots() = {};
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        ResetBlackboard();
    }

    void SetConfig(RemoteKey key, RemoteValue value) { cfg->RemoteDict[key] = std::move(value); }
    // Plays the song: it is the catalogue's first row and the selection.
    void Select(const Song& song) {
        GSetting::ListSong.insert(GSetting::ListSong.begin(), song);
        GSetting::SelectedId = 0;
        GSetting::SelectedPath = song.Path;
    }
    static int Counter(AchievementType type) { return AchievementData::GetInt(type); }
    void Steps(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    void StepSeconds(double seconds) { Steps(static_cast<int>(seconds / 0.02 + 0.5)); }
    static std::vector<int> ShopsShown() { return screens_test::ShopsShown(); }
    static void CloseShop() { screens_test::CloseShop(); }

    engine::LogCapture log;
    engine::World world;
    RemoteCfg* cfg = nullptr;
    PlayerData* save = nullptr;
};

// Adds the results window from its template, on a canvas of its own.
class ResultsWindow : public SaveWorld {
protected:
    ResultsWindow() {
        EndGame::RegisterPrefab();
        world.BeginBuild();
        auto& canvas = engine::GameObject::CreateWith<engine::gui::RectTransform>("Canvas");
        canvas.AddComponent<engine::gui::Canvas>();
        engine::GameObject* tpl = engine::Resources::LoadPrefab(EndGame::kPrefabPath);
        endGame = engine::Instantiate(*tpl, &canvas.transform(), false).GetComponent<EndGame>();
        PremiumShop::AddToScene();  // the window a short balance opens
        world.EndBuild();
        Steps(1);
    }

    // Settles a result of the selected song with these figures.
    void Settle(int score, int stars, int gold = 0, int mistery = 0) {
        RunResult r;
        r.score = score;
        r.stars = stars;
        r.gold = gold;
        r.mistery = mistery;
        endGame->Settle(r);
    }
    static bool Shown(const engine::Ref<engine::gui::Button>& b) { return b && b->gameObject().activeSelf(); }
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
    static bool Shown(const engine::Ref<engine::gui::Text>& t) { return t && t->gameObject().activeSelf(); }
    static std::string TextOf(const engine::Ref<engine::gui::Text>& t) { return t ? t->text : "<none>"; }

    EndGame* endGame = nullptr;
};

}  // namespace results_test
