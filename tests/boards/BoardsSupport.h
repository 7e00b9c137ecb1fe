#pragma once
// What the board tests share: a data folder of their own (the games stand-in keeps its boards
// there), the stand-in's script, reachability put back, and signing in by stepping the clock.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "engine/sdk/Games.h"
#include "services/LeaderBoardManager.h"

namespace boards_test {

using engine::sdk::PlayGamesPlatform;

inline constexpr double kAnswer = 0.1;  // the stand-in's answer delay in these tests

inline engine::sdk::GamesScript Script(bool signInOk = true) {
    engine::sdk::GamesScript s;
    s.signInOk = signInOk;
    s.answerSeconds = kAnswer;
    return s;
}

// A fresh data folder while alive; the previous one back afterwards.
class ScopedDataFolder {
public:
    ScopedDataFolder() : before_(engine::Application::persistentDataPath()) {
        static int made = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("boards_" + std::to_string(getpid()) + "_" + std::to_string(++made));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::Application::SetPersistentDataPath(path_.string());
    }
    ~ScopedDataFolder() {
        engine::Application::SetPersistentDataPath(before_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path boardsFile() const { return path_ / PlayGamesPlatform::kBoardsFile; }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name) << text;
    }

private:
    std::string before_;
    std::filesystem::path path_;
};

inline void Steps(engine::World& world, int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.02);
}

// Makes the manager and lets its first frame sign in; true when signed in afterwards.
inline bool StartManager(engine::World& world) {
    LeaderBoardManager::Instance();
    Steps(world, static_cast<int>(kAnswer / 0.02) + 3);
    return PlayGamesPlatform::IsAuthenticated();
}

// Steps long enough for any answer on its way to arrive.
inline void AwaitAnswers(engine::World& world) {
    Steps(world, static_cast<int>(kAnswer / 0.02) + 3);
}

}  // namespace boards_test
