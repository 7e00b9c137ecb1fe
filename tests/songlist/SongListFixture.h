/*
 * Starts each song list test from the same known state. The preference store, registered texts,
 * hooks, clock and GSetting are process-wide, so the constructor resets them before it builds any
 * component, and the destructor resets them again for the next test. Tests steer the run through
 * cfg, counters and save, make catalogue entries with MakeSong, and get a laid-out row from Row or
 * through a controller that a derived fixture adds.
 */
#pragma once
// A world with an empty preference store, a pinned local clock, the configuration table with
// the built-in defaults (the test may change them), the player's save, the counters and the
// song row template.

#include <gtest/gtest.h>

#include "ScreensPresent.h"

#include <string>
#include <utility>
#include <vector>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHooks.h"
#include "data/RemoteCfg.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "ui/PremiumShop.h"
#include "ui/SongObject.h"

namespace songlist_test {

// 2027-03-10 12:00 on the local clock.
inline constexpr double kNoon = 1804636800.0 + 12 * 3600;

class SongListFixture : public ::testing::Test {
protected:
    SongListFixture() {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::ClearRegisteredTexts();
        // Registered after the clear, which would wipe them; "[]" is an empty list of events.
        engine::Resources::RegisterText("NoteEvent", "[]");
        engine::Resources::RegisterText("SongEvent", "[]");
        ResetBlackboard();
        PlayerDataHooks::slots() = {};
        engine::WallClock::Pin(kNoon);

        world.BeginBuild();
        cfg = &engine::GameObject::Create("RemoteCfg").AddComponent<RemoteCfg>();
        PremiumShop::AddToScene();  // the window a short balance opens, in every scene
        world.EndBuild();
        // The root is marked, so the whole shop window outlives a scene load, not just the
        // component's own object.
        world.MarkPersistent(PremiumShop::Instance->transform().root().gameObject());
        counters = &engine::GameObject::Create("AchievementData").AddComponent<AchievementData>();
        save = &engine::GameObject::Create("PlayerData").AddComponent<PlayerData>();
        // The save and the counters outlive scene loads, as they do from the loading scene on.
        for (engine::Component* c :
             {static_cast<engine::Component*>(counters), static_cast<engine::Component*>(save)})
            world.MarkPersistent(c->gameObject());
        SongObject::RegisterPrefab();
        rowTemplate = engine::Resources::LoadPrefab(SongObject::kPrefabPath);
    }
    ~SongListFixture() override {
        engine::WallClock::Unpin();
        PlayerDataHooks::slots() = {};
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::ClearRegisteredTexts();
        ResetBlackboard();
    }

    // These statics outlive a test. A field that a test changes must be reset here or by the test
    // itself, as the home list tests do with ListShopItem.
    static void ResetBlackboard() {
        GSetting::isEventNote = false;
        GSetting::ListSong.clear();
        GSetting::ListAchievement.clear();
        GSetting::CurrentChallenge.reset();
        GSetting::SelectedId = 0;
        GSetting::SelectedPath.clear();
        GSetting::NoteEventEndTime = 0;
        GSetting::MaxThemeId = 7;
    }

    // Writes straight into the table; a list laid out earlier has to be loaded again to follow, as
    // GeometryOfALongList does.
    void SetConfig(RemoteKey key, RemoteValue value) { cfg->RemoteDict[key] = std::move(value); }

    static Song MakeSong(const std::string& path, Currency priceType = Currency::NONE, int price = 0,
                         int level = 1) {
        Song s;
        s.Path = path;
        s.Name = "Song " + path;
        s.Level = level;
        s.PriceType = priceType;
        s.Price = price;
        // The board id follows from the path: s0.mp3 gives board_s0.mp3, the name under which the
        // late rank test writes its score.
        s.LeaderboardGPGSId = "board_" + path;
        return s;
    }

    // A fresh copy of the row template laid out for song.
    SongObject& Row(const Song& song, int objectType = 0) {
        auto& row = *engine::Instantiate(*rowTemplate).GetComponent<SongObject>();
        // Both fields go in before Init, which lays the row out from them.
        row.songInfor = song;
        row.objectType = objectType;
        row.Init();
        return row;
    }

    static std::vector<int> ShopsShown() { return screens_test::ShopsShown(); }
    static void CloseShop() { screens_test::CloseShop(); }

    // Null counts as not active. This reads the object's own switch, so a hidden parent makes no
    // difference.
    static bool Active(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
    template <class T>
    static bool Active(const engine::Ref<T>& r) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return r && r->activeSelf();
        else
            return Active(r.get());
    }

    // Declared before the world, so it is destroyed after it and still there while the world is
    // torn down.
    engine::LogCapture log;
    engine::World world;
    RemoteCfg* cfg = nullptr;
    AchievementData* counters = nullptr;
    PlayerData* save = nullptr;
    engine::GameObject* rowTemplate = nullptr;
};

}  // namespace songlist_test
