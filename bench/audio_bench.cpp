// MP3 decoding of a three-minute song, as the music player does it before a run, and the
// mixer's cost per device buffer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "../tests/audio/TestSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace {

// Times the decoder and the mixer on synthesised tones, so neither needs a shipped song. The long
// song is encoded once per process into a temporary file named after the process id; the decode
// benchmark gets only its path, reads the file again in each iteration and deletes it after the
// last. The mixer benchmark uses no file: its four voices share one clip in memory.
const std::string& ThreeMinuteSong() {
    static const std::string path = [] {
        auto p = std::filesystem::temp_directory_path() / ("bench_song_" + std::to_string(getpid()) + ".mp3");
        // A chord rather than one tone, so the encoder has some real work to describe.
        auto a = test_sounds::Sine(220, 180, 44100, 2, 0.3);
        auto b = test_sounds::Sine(330, 180, 44100, 2, 0.2);
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::int16_t>(a[i] + b[i]);
        test_sounds::WriteBytes(p.string(), test_sounds::Mp3(a, 44100, 2));
        return p.string();
    }();
    return path;
}

void BM_DecodeThreeMinuteMp3(benchmark::State& state) {
    const std::string& path = ThreeMinuteSong();
    std::size_t bytes = 0, limit = 0;
    for (auto _ : state) {
        std::string error;
        auto clip = engine::audio::AudioClip::DecodeMp3(path, error);
        if (!clip) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Capacity rather than size, so spare room in the sample vector counts as memory held.
        bytes = clip->samples().capacity() * sizeof(std::int16_t);
        // Whole stereo frames of 16-bit samples: 180 s at 44100 Hz is 7,938,000 frames, times 4
        // bytes is 31,752,000, about 30.3 MiB.
        limit = static_cast<std::size_t>(clip->length() * clip->frequency()) * 2 * sizeof(std::int16_t);
        benchmark::DoNotOptimize(clip);
    }
    state.counters["sample_MiB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["limit_MiB"] = static_cast<double>(limit) / (1 << 20);
    std::filesystem::remove(path);
}
BENCHMARK(BM_DecodeThreeMinuteMp3)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MixFourVoices(benchmark::State& state) {
    auto clip =
        std::make_shared<engine::audio::AudioClip>("tone", test_sounds::Sine(440, 2, 44100, 2), 2, 44100);
    engine::audio::Mixer mixer;
    for (int i = 0; i < 4; ++i) {
        auto v = mixer.AddVoice();
        v->clip = clip;
        v->pitch = 1.0f + 0.5f * static_cast<float>(i);
        // A buffer of 1024 frames at 48000 Hz lasts about 21 ms, so at pitch 1 the two-second tone
        // would run out after some 94 buffers; looping keeps later iterations mixing.
        v->loops = -1;
        v->playing = true;
    }
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        mixer.Mix(out.data(), 1024, 48000);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixFourVoices);

}  // namespace

BENCHMARK_MAIN();
