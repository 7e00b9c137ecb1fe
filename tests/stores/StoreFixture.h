/*
 * Gives each store test its own folder, preferences and world, and resets the static GSetting
 * fields that would otherwise carry over from the test before. A derived fixture calls this SetUp
 * before adding components, since the world is created here, and calls this TearDown last.
 */
#pragma once
// A world with a fresh player folder, an empty preference store and built-in lists given
// by the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

class StoreFixture : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes that run side by side out of each
        // other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("stores-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_.string());
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::ClearRegisteredTexts();
        world_ = std::make_unique<engine::World>();
        GSetting::ListSong.clear();
        GSetting::ListShopItem.clear();
        GSetting::ListAchievement.clear();
        GSetting::isEventNote = false;
        GSetting::DefaultBall = 0;
        GSetting::SelectedId = 0;
        GSetting::SelectedPath.clear();
    }
    void TearDown() override {
        // The world goes first, so its components are destroyed while the folder and preferences
        // still exist.
        world_.reset();
        engine::Resources::ClearRegisteredTexts();
        engine::PlayerPrefs::DeleteAll();
        std::filesystem::remove_all(dir_);
    }
    // Creates the configuration table after overrides are in the store.
    void MakeConfig() { RemoteCfg::Create(); }
    std::string PathOf(const char* name) const { return (dir_ / name).string(); }
    void WriteFile(const char* name, const std::string& text) {
        // A failed assertion leaves just this helper; the calling test runs on.
        ASSERT_TRUE(engine::WriteFileAtomically(PathOf(name), text));
    }
    std::string ReadBack(const char* name) const {
        // A missing file yields a marker text, so comparisons fail readably.
        return engine::ReadFile(PathOf(name)).value_or("<absent>");
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::World> world_;
};
