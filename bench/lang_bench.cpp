// Cost of building the language table: it runs at every start and on every language change.

#include <benchmark/benchmark.h>

#include <string>

#include "data/CSVReader.h"
#include "data/LocalizationManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace {

std::string BuiltInTable() {
    engine::Application::SetAssetsPath(engine::Application::DefaultAssetsPath());
    return engine::Resources::LoadText("Localization").value_or("");
}

void BM_BuildBuiltInTable(benchmark::State& state) {
    engine::World world;
    engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
    const std::string table = BuiltInTable();
    for (auto _ : state) {
        LocalizationManager::GetDictionary(table, "Japanese");
        benchmark::DoNotOptimize(LocalizationManager::GetString("DISK_FULL"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * table.size()));
}
BENCHMARK(BM_BuildBuiltInTable)->Unit(benchmark::kMicrosecond);

// A downloaded table with one huge quoted cell: the split stays linear.
void BM_SplitLongQuotedField(benchmark::State& state) {
    const std::string line =
        "K,\"" + std::string(static_cast<std::size_t>(state.range(0)), 'x') + "\"\"\",tail";
    for (auto _ : state) benchmark::DoNotOptimize(CSVReader::SplitCsvLine(line));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_SplitLongQuotedField)->Range(1 << 10, 1 << 22)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
