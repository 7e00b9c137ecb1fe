// Content library figures: a run load (three decrypt + read + chart passes) of the longest
// shipped song, and the MIDI reader's throughput on that song and on a large dense file.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "content/BinaryContentFile.h"
#include "content/CryptoHelper.h"
#include "content/NoteGeneration.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kRoot = BEATROLL_SOURCE_DIR;

Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const Qorvane::Content::ContentKey& Key() {
    static const auto key = Qorvane::Content::GlobalKey::LoadFrom(kRoot + "/assets/content.settings");
    return key;
}

// The longest song of the set (about three minutes).
const Bytes& SongBin() {
    static const Bytes bin = ReadAll(kRoot + "/content/songs/starlit_run.bin");
    return bin;
}

void RunLoad(benchmark::State& state) {
    const Bytes& bin = SongBin();
    if (bin.empty()) {
        state.SkipWithError("content/songs/starlit_run.bin missing: build the songs first");
        return;
    }
    std::size_t notes = 0;
    for (auto _ : state) {
        for (auto d : {Qorvane::Data::Difficulty::Easy, Qorvane::Data::Difficulty::Normal,
                       Qorvane::Data::Difficulty::Advanced}) {
            Qorvane::Data::NoteGeneration::LoadFileContent(
                bin, d, Key(), [&](const auto& n) { notes += n.size(); }, nullptr);
        }
    }
    benchmark::DoNotOptimize(notes);
}
BENCHMARK(RunLoad)->Unit(benchmark::kMillisecond);

void ReadMidi(benchmark::State& state, const Bytes& midi) {
    for (auto _ : state) {
        Qorvane::Synth::BinaryContent::BinaryContentFile file(midi);
        benchmark::DoNotOptimize(file.tracks.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * midi.size()));
}

void MidiReaderSong(benchmark::State& state) {
    static const Bytes midi = Qorvane::Content::CryptoHelper::DeCryptContentFile(SongBin(), Key());
    ReadMidi(state, midi);
}
BENCHMARK(MidiReaderSong);

// 4 MB of notes in one track, with running status as our songs are written.
void MidiReaderLarge(benchmark::State& state) {
    static const Bytes midi = [] {
        Bytes track{0x00, 0x90, 60, 100};
        while (track.size() < (4u << 20)) {
            for (int n : {0x40, 0x00}) track.insert(track.end(), {0x3C, 72, static_cast<std::uint8_t>(n)});
        }
        track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
        Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
        for (int shift = 24; shift >= 0; shift -= 8)
            file.push_back(static_cast<std::uint8_t>(track.size() >> shift));
        file.insert(file.end(), track.begin(), track.end());
        return file;
    }();
    ReadMidi(state, midi);
}
BENCHMARK(MidiReaderLarge)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
