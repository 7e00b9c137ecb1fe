// The start-up load of the player's save with the built-in catalogues, on a store file, for a
// save that loads and for a first launch that writes a fresh one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/ShopData.h"
#include "data/SongItemData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// A data folder and the loading scene's stores, as start-up has them when it calls the load.
class LoadingScene {
public:
    LoadingScene()
        : dir_(std::filesystem::temp_directory_path() / ("playerdata_bench_" + std::to_string(getpid()))) {
        engine::LogSinks::Set({});
        std::filesystem::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_.string());
        engine::PlayerPrefs::Open((dir_ / "prefs.db").string());
        engine::PlayerPrefs::DeleteAll();
        GSetting::IsRelease = true;
        world_.BeginBuild();
        auto& root = engine::GameObject::Create("Stores");
        root.AddComponent<RemoteCfg>();
        root.AddComponent<LocalizationManager>();
        root.AddComponent<AchievementData>();
        root.AddComponent<SongItemData>();
        root.AddComponent<ShopData>();
        playerData_ = &root.AddComponent<PlayerData>();
        world_.EndBuild();
    }
    ~LoadingScene() {
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
        engine::LogSinks::ToStderr(true);
    }
    PlayerData& playerData() { return *playerData_; }

private:
    std::filesystem::path dir_;
    engine::World world_;
    PlayerData* playerData_ = nullptr;
};

void BM_LoadAllValue_WrittenSave(benchmark::State& state) {
    LoadingScene scene;
    scene.playerData().LoadAllValue();  // the first launch writes the save and the catalogue files
    for (auto _ : state) {
        scene.playerData().LoadAllValue();
        if (GSetting::IsFirstPlay) state.SkipWithError("the written save did not load");
    }
}
BENCHMARK(BM_LoadAllValue_WrittenSave)->Unit(benchmark::kMillisecond);

void BM_LoadAllValue_FirstLaunch(benchmark::State& state) {
    LoadingScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        engine::PlayerPrefs::DeleteAll();
        state.ResumeTiming();
        scene.playerData().LoadAllValue();
    }
}
BENCHMARK(BM_LoadAllValue_FirstLaunch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
