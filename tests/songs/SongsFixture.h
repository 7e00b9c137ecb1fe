#pragma once
// A world with a data folder of its own, a configuration table whose mirrors a test sets, the
// songs services, and a record of the notices and hand-overs they report.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "data/SongItemData.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/HttpRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "songs/FileDownloader.h"
#include "songs/SongsHooks.h"

namespace songs_test {

namespace fs = std::filesystem;

// Makes missing parent folders and replaces an existing file. The stream is a temporary, so the
// file is closed when the statement ends and can be read straight after.
inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that is missing or cannot be opened reads as an empty string, so test for existence
// separately where that matters.
inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The path serves as the name as well; fields not set here keep the defaults of Song.
inline Song MakeSong(const std::string& path, int version = 1, int level = 1) {
    Song s;
    s.Level = level;
    s.Path = path;
    s.Name = path;
    s.Version = version;
    return s;
}

// Network waits timed on the world's stepped time, for tests that count the frames a stall
// takes; other tests keep the real clock, as the game does.
class SteppedNetClock final : public engine::Clock {
public:
    double Now() override { return engine::Time::realtimeAsDouble(); }
};

class SongsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("songs_test_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        fs::create_directories(dir_ / "assets");
        oldAssets_ = engine::Application::assetsPath();
        engine::Application::SetPersistentDataPath((dir_ / "data").string());
        engine::Application::SetAssetsPath((dir_ / "assets").string());
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::ClearRegisteredTexts();
        SongsHooks::slots() = {};
        SongItemData::hooks() = {};
        GSetting::ListSong.clear();
        GSetting::ListSongOnline.clear();
        GSetting::ListShopItem.clear();
        GSetting::ListShopItemOnline.clear();
        GSetting::ListAchievement.clear();
        GSetting::ListAchievementOnline.clear();
        GSetting::SelectedId = 0;
        GSetting::SelectedPath.clear();
        GSetting::FirstSong = "tutorial.mp3";
        GSetting::isEventNote = false;
        auto& hooks = SongsHooks::slots();
        hooks.showNotice = [this](const std::string& text) { notices.push_back(text); };
        hooks.loadResourceDone = [this] { ++resourceDone; };
        hooks.downloadFailed = [this](const std::string& path, const std::string& error, int count) {
            failures.push_back(path + " " + error + " " + std::to_string(count));
        };
        world_.emplace();
    }
    void TearDown() override {
        world_.reset();
        engine::net::NetClock::Use(nullptr);
        SongsHooks::slots() = {};
        SongItemData::hooks() = {};
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::ClearRegisteredTexts();
        engine::Application::SetAssetsPath(oldAssets_);
        GSetting::ListSong.clear();
        GSetting::ListSongOnline.clear();
        fs::remove_all(dir_);
    }

    // The configuration table for a server base address, as the loading scene makes it.
    RemoteCfg& MakeConfig(const std::string& server) {
        world_->BeginBuild();
        auto& cfg = engine::GameObject::Create("RemoteCfg").AddComponent<RemoteCfg>();
        cfg.Server = server;
        world_->EndBuild();
        return cfg;
    }
    void SetMirrors(RemoteCfg& cfg, const std::string& m1, const std::string& m2, const std::string& m3) {
        // Mirrors a, b and c give {"1":"a","2":"b","3":"c"}. Nothing is escaped, so an address
        // must not hold quotes or backslashes.
        cfg.RemoteDict[RemoteKey::SongPath] =
            std::string(R"({"1":")" + m1 + R"(","2":")" + m2 + R"(","3":")" + m3 + R"("})");
    }
    FileDownloader& MakeDownloader() {
        // Has to run before FinishPreparation, which follows this pointer without a null check.
        downloader_ = &FileDownloader::Create();
        return *downloader_;
    }
    void Select(const std::string& path) {
        // Path and id are set together so that they name the same song.
        GSetting::SelectedPath = path;
        GSetting::SelectedId = SongItemData::GetIndexByPath(path);
    }

    // Steps frames (frameSeconds each) until done() or maxFrames; network work is waited for
    // in between, bounded in real time so a fault can never hang the suite.
    template <class Done>
    int StepUntil(Done done, int maxFrames = 5000, double frameSeconds = 0.02) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int frames = 0;
        while (!done() && frames < maxFrames && std::chrono::steady_clock::now() < end) {
            world_->Frame(frameSeconds);
            engine::net::Http::WaitForActivity(2);
            ++frames;
        }
        return frames;
    }
    // Until the song preparation has ended.
    int FinishPreparation(int maxFrames = 5000, double frameSeconds = 0.02) {
        return StepUntil([&] { return !downloader_->songs().IsBusy(); }, maxFrames, frameSeconds);
    }

    std::string SongFile(const std::string& name) const { return (dir_ / "data" / "Songs" / name).string(); }

    fs::path dir_;
    std::string oldAssets_;
    SteppedNetClock steppedNetClock_;
    std::optional<engine::World> world_;
    FileDownloader* downloader_ = nullptr;
    std::vector<std::string> notices;
    std::vector<std::string> failures;
    int resourceDone = 0;
};

}  // namespace songs_test
