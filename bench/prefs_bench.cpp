// Preference store speed: durable single sets against sets batched in one transaction,
// and reads. The store lives in a fresh folder under $TMPDIR (or /tmp), so the figures
// are those of that disk's fsync; sets are timed by the wall clock, as fsync waits.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// Opens a store file in a folder of its own for one benchmark and removes it afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        PlayerPrefs::Open((dir_ / "prefs.db").string());
    }
    ~BenchStore() {
        PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

private:
    fs::path dir_;
};

std::string Key(int64_t i) {
    return "key" + std::to_string(i % 1000);
}

void BM_SetIntEachDurable(benchmark::State& state) {
    BenchStore store;
    int64_t i = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt(Key(i), static_cast<int>(i));
        ++i;
    }
    state.SetItemsProcessed(i);
}
BENCHMARK(BM_SetIntEachDurable)->UseRealTime();

void BM_SetIntInBatch(benchmark::State& state) {
    BenchStore store;
    const int64_t perBatch = state.range(0);
    int64_t i = 0;
    for (auto _ : state) {
        PlayerPrefs::Batch batch;
        for (int64_t n = 0; n < perBatch; ++n, ++i) PlayerPrefs::SetInt(Key(i), static_cast<int>(i));
    }
    state.SetItemsProcessed(i);
}
BENCHMARK(BM_SetIntInBatch)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime();

void BM_SetIntInMemory(benchmark::State& state) {
    PlayerPrefs::Close();
    int64_t i = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt(Key(i), static_cast<int>(i));
        ++i;
    }
    state.SetItemsProcessed(i);
    PlayerPrefs::DeleteAll();
}
BENCHMARK(BM_SetIntInMemory);

void BM_GetInt(benchmark::State& state) {
    BenchStore store;
    {
        PlayerPrefs::Batch batch;
        for (int k = 0; k < 1000; ++k) PlayerPrefs::SetInt(Key(k), k);
    }
    int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(Key(i), -1));
        ++i;
    }
    state.SetItemsProcessed(i);
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    BenchStore store;
    const std::string value(state.range(0), 'v');
    {
        PlayerPrefs::Batch batch;
        for (int k = 0; k < 1000; ++k) PlayerPrefs::SetString(Key(k), value);
    }
    int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetString(Key(i)));
        ++i;
    }
    state.SetItemsProcessed(i);
    state.SetBytesProcessed(i * state.range(0));
}
BENCHMARK(BM_GetString)->Arg(16)->Arg(4096);

void BM_GetMissingKey(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("rc_MaxLive", 9));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetMissingKey);

}  // namespace

BENCHMARK_MAIN();
