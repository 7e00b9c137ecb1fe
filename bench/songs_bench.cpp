// Costs on the songs path: the online song list refresh at start (parse and version carry-over
// of a long list), the cache check before every run, and the per-run load of a shipped note
// file into its three charts, which runs between the curtain and the first frame of the road.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/NoteGeneration.h"
#include "data/Song.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "songs/SongCache.h"
#include "songs/SongListMerge.h"

namespace {

// Paths and names count from 0 while Level counts from 1, so entry 7 has Level 8 and the path
// song_7.mp3. Two calls with the same n differ only in Version, which lets one list stand for the
// old songs and the other for the online ones.
std::vector<Song> ManySongs(int n, int version) {
    std::vector<Song> songs;
    for (int i = 0; i < n; ++i) {
        Song s;
        s.Level = i + 1;
        s.Path = "song_" + std::to_string(i) + ".mp3";
        s.Name = "Song " + std::to_string(i);
        s.Version = version;
        songs.push_back(s);
    }
    return songs;
}

void BM_ParseAndCarryVersions(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // The text is written once, before the loop, so the timing covers parsing and merging but not
    // the writing. Each online song is at version 2 and has an old entry with the same path at
    // version 1.
    const std::string text = WriteSongList(ManySongs(n, 2));
    const std::vector<Song> old = ManySongs(n, 1);
    for (auto _ : state) {
        auto online = ParseSongList(text);
        benchmark::DoNotOptimize(SongListMerge::CarryVersions(old, *online));
    }
    // Counting n songs per iteration gives a rate per song, so the three list sizes can be
    // compared: 50 iterations at n = 100 count as 5000 items.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ParseAndCarryVersions)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CacheCheck(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "songs_bench";
    fs::create_directories(dir / "Songs");
    engine::Application::SetPersistentDataPath(dir.string());
    engine::WriteFileAtomically((dir / "Songs" / "song_7.mp3").string(), std::string(6000, 'm'));
    engine::WriteFileAtomically((dir / "Songs" / "song_7.bin").string(), "b");
    const auto online = ManySongs(500, 1);
    // Entry 7 has the path song_7.mp3, matching the two files written above.
    const Song song = online[7];
    for (auto _ : state) benchmark::DoNotOptimize(SongCache::IsReady(song, online, {}));
    fs::remove_all(dir);
}
BENCHMARK(BM_CacheCheck)->Unit(benchmark::kMicrosecond);

void BM_RunLoadOfAShippedNoteFile(benchmark::State& state) {
    engine::Application::SetAssetsPath(engine::Application::DefaultAssetsPath());
    auto text = engine::ReadFile(std::string(BEATROLL_SOURCE_DIR) + "/content/songs/neon_drift.bin");
    if (!text) {
        state.SkipWithError("content/songs/neon_drift.bin is missing (the build makes it)");
        // SkipWithError does not leave the function, so without this return the empty optional
        // would be dereferenced below.
        return;
    }
    std::vector<std::uint8_t> bytes(text->begin(), text->end());
    using Qorvane::Data::Difficulty;
    for (auto _ : state) {
        // Starts from zero in each iteration, so the sum covers one load of all three charts.
        std::size_t notes = 0;
        for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Advanced})
            Qorvane::Data::NoteGeneration::LoadFileContent(
                bytes, d, [&](const auto& chart) { notes += chart.size(); }, [](const std::string&) {});
        benchmark::DoNotOptimize(notes);
    }
}
BENCHMARK(BM_RunLoadOfAShippedNoteFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
