/*
 * Gives the save tests a known starting state, although the code under test keeps much of its data
 * in statics that outlive a test. The constructor clears the store, texts, hooks and GSetting,
 * pins the clock, and only then builds the configuration and achievement components. A test
 * changes what it needs, calls MakePlayerData and works on the result. The destructor undoes the
 * global changes, so nothing carries over into the next test.
 */
#pragma once
// A world with an empty in-memory store, a pinned local clock, the built-in configuration in a
// table the test can change, the achievement counters and recording hooks.

#include <gtest/gtest.h>

#include <map>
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
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

namespace save_test {

// 2027-03-10 00:00 on the local clock.
inline constexpr double kMidnight = 1804636800.0;
inline constexpr double kDay = 86400.0;

class SaveFixture : public ::testing::Test {
protected:
    SaveFixture() {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::ClearRegisteredTexts();
        engine::Resources::RegisterText("NoteEvent", "[]");
        engine::Resources::RegisterText("SongEvent", "[]");
        engine::Resources::RegisterText("Localization", "Key,English\nDay,Day\nDays,Days\n");
        // Texts, blackboard, hooks and clock are all set before the components below are created,
        // so those can't pick up values from an earlier test.
        ResetBlackboard();
        PlayerDataHooks::slots() = {};
        auto& slots = PlayerDataHooks::slots();
        // The hooks capture this and write to members, so they must not outlive the fixture.
        slots.showCurrency = [this] { ++headerRefreshes; };
        slots.showLiveCountDown = [this](const std::string& text, bool unlimited) {
            countdowns.emplace_back(text, unlimited);
        };
        slots.loadLanguageData = [] { return engine::Resources::LoadText("Localization").value_or(""); };
        SetNow(kMidnight + 12 * 3600);

        world.BeginBuild();
        cfg = &engine::GameObject::Create("RemoteCfg").AddComponent<RemoteCfg>();
        engine::GameObject::Create("AchievementData").AddComponent<AchievementData>();
        world.EndBuild();
    }
    // The hooks are emptied while the members still exist. The world is destroyed after this body,
    // so its teardown can no longer reach the counters through a slot.
    ~SaveFixture() override {
        engine::WallClock::Unpin();
        PlayerDataHooks::slots() = {};
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::ClearRegisteredTexts();
        ResetBlackboard();
    }

    // These are statics, so a new one that a test changes has to be reset here too, or its value
    // depends on the order of the tests.
    static void ResetBlackboard() {
        GSetting::IsRelease = true;
        GSetting::IsTest = false;
        GSetting::IsFirstPlay = false;
        GSetting::IsActiveNoteEvent = false;
        GSetting::isEventNote = false;
        GSetting::ListSong.clear();
        GSetting::ListAchievement.clear();
        GSetting::ListGlobalSale.clear();
        GSetting::ListSpecialOffer.clear();
        GSetting::saleItem.reset();
        GSetting::EventSongUnlocking.reset();
        GSetting::NoteEventStartTime = 0;
        GSetting::NoteEventEndTime = 0;
    }

    // The local clock reads seconds from now on (it then moves with the frames).
    void SetNow(double seconds) { engine::WallClock::Pin(seconds); }

    // Every call creates another object; a test calls it once and keeps the reference, which is
    // valid as long as the world.
    PlayerData& MakePlayerData() {
        return engine::GameObject::Create("PlayerData").AddComponent<PlayerData>();
    }

    // Changes one entry in the table and triggers no reload, so call it before the load that
    // should see the value.
    void SetConfig(RemoteKey key, RemoteValue value) { cfg->RemoteDict[key] = std::move(value); }

    static Song MakeSong(const std::string& path, int level = 1) {
        Song s;
        s.Path = path;
        s.Name = path;
        s.Level = level;
        return s;
    }

    // Declared first and so destroyed last, after the members below it.
    engine::World world;
    // Points to a component in the world; not owned here.
    RemoteCfg* cfg = nullptr;
    int headerRefreshes = 0;
    // Text and unlimited flag of each countdown call, in call order.
    std::vector<std::pair<std::string, bool>> countdowns;
};

}  // namespace save_test
