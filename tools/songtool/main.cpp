// songtool: makes and inspects the song content.
//   songtool encrypt IN.mid OUT.bin     encrypt a MIDI file with the content key
//   songtool decrypt IN.bin OUT.mid     the inverse
//   songtool charts IN.bin              print the Easy, Normal and Advanced charts and counts
//   songtool make [options]             compose, render and encrypt the whole song set
//   songtool render NAME.mp3 OUT.wav    render one song of the list to a WAV file, with its levels
// Every command takes --settings FILE (default: the assets' content.settings).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "content/BinaryContentFile.h"
#include "content/ContentNoteGenerator.h"
#include "content/CryptoHelper.h"
#include "songmaker/Composer.h"
#include "songmaker/SongMaker.h"
#include "songmaker/Synth.h"

namespace {

using Qorvane::Content::ContentKey;
using Qorvane::Content::CryptoHelper;
using Qorvane::Content::GlobalKey;
using Qorvane::Data::Difficulty;
using Qorvane::Data::NoteData;

// Returns 2, so that a script can tell a wrong call from a command that ran and failed with 1.
int Usage() {
    std::cerr << "usage: songtool encrypt IN.mid OUT.bin | decrypt IN.bin OUT.mid | charts IN.bin |\n"
                 "       make [--list FILE] [--content DIR] [--assets DIR] [--cache DIR] [--jobs N]\n"
                 "       (every command: [--settings FILE])\n";
    return 2;
}

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
};

// Starts at index 2 because argv[1] is the command. An option takes the next argument as its
// value, whatever that looks like, and one at the very end without a value makes parsing fail.
// Names are not checked here, and a repeated option keeps its last value.
bool Parse(int argc, char** argv, Arguments& out) {
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) == 0) {
            if (i + 1 >= argc) return false;
            out.options[a.substr(2)] = argv[++i];
        } else {
            out.positional.push_back(a);
        }
    }
    return true;
}

std::string Option(const Arguments& a, const std::string& name, const std::string& fallback) {
    auto it = a.options.find(name);
    return it == a.options.end() ? fallback : it->second;
}

ContentKey Key(const Arguments& a) {
    auto it = a.options.find("settings");
    return it == a.options.end() ? GlobalKey::Load() : GlobalKey::LoadFrom(it->second);
}

// Prints the notes of each chart as it is generated and keeps the counts for a summary at the end.
int Charts(const std::vector<std::uint8_t>& plain) {
    const std::pair<Difficulty, const char*> charts[] = {
        {Difficulty::Easy, "Easy"}, {Difficulty::Normal, "Normal"}, {Difficulty::Advanced, "Advanced"}};
    std::vector<std::pair<const char*, std::size_t>> counts;
    for (const auto& [difficulty, name] : charts) {
        std::vector<NoteData> notes;
        std::string error;
        // The result arrives through the two callbacks, which fill notes and error; both are local
        // to this pass of the loop, so nothing carries over from one chart to the next.
        Qorvane::Data::ContentNoteGenerator().GenerateNotes(
            plain, difficulty, nullptr, [&](const std::vector<NoteData>& n) { notes = n; },
            [&](const std::string& e) { error = e; });
        // Stops at the first chart that fails; those before it have already been printed, but the
        // summary is left out.
        if (!error.empty()) {
            std::cerr << "songtool: " << error << '\n';
            return 1;
        }
        std::printf("# %s: time note duration lane kind\n", name);
        for (const auto& n : notes) {
            std::printf("%.3f %d %.3f %d %s\n", n.timeAppear, n.nodeID, n.duration, n.stringIndex,
                        n.type == Qorvane::Data::NoteDataType::Multi ? "Multi" : "Single");
        }
        counts.push_back({name, notes.size()});
    }
    for (const auto& [name, count] : counts) std::printf("%s: %zu notes\n", name, count);
    return 0;
}

// 16-bit stereo WAV, for listening to a song without encoding it.
std::vector<std::uint8_t> Wav(const songmaker::StereoBuffer& audio) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        // WAV numbers are stored low byte first, and shifting gives that order on any machine.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    // Four bytes per frame: two channels of 16 bits.
    std::uint32_t data = static_cast<std::uint32_t>(audio.frames() * 4);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes, so of the 44-byte header 36 are counted.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    // The format block has 16 bytes: PCM, two channels, the sample rate, the bytes per second, the
    // bytes per frame and the bits per sample.
    u32(16);
    u16(1);
    u16(2);
    u32(static_cast<std::uint32_t>(audio.sampleRate));
    u32(static_cast<std::uint32_t>(audio.sampleRate * 4));
    u16(4);
    u16(16);
    tag("data");
    u32(data);
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        for (float v : {audio.left[i], audio.right[i]}) {
            // Clamping comes before scaling, so the rounded value always fits 16 bits: -0.891
            // becomes -29195, and a value beyond 1 stops at 32767.
            u16(static_cast<std::uint16_t>(
                static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
        }
    }
    return out;
}

// Renders directly, without the cache or the MP3 encoder. The path must equal the list entry,
// including ".mp3", and the whole list has to parse even though one song is wanted.
int Render(const std::string& list, const std::string& path, const std::string& wav) {
    for (const auto& recipe : songmaker::ReadSongList(list)) {
        if (recipe.path != path) continue;
        auto audio = songmaker::Synth::Render(songmaker::Composer::Compose(recipe));
        double peak = 0, sum = 0;
        for (std::size_t i = 0; i < audio.frames(); ++i) {
            for (float v : {audio.left[i], audio.right[i]}) {
                peak = std::max(peak, static_cast<double>(std::fabs(v)));
                sum += static_cast<double>(v) * v;
            }
        }
        songmaker::WriteFileIfChanged(wav, Wav(audio));
        // The sum covers both channels, so the mean divides by twice the number of frames.
        std::printf("%s: %.1f s, peak %.3f, rms %.3f\n", path.c_str(),
                    audio.frames() / double(audio.sampleRate), peak, std::sqrt(sum / (2.0 * audio.frames())));
        return 0;
    }
    std::cerr << "songtool: no song " << path << " in " << list << '\n';
    return 1;
}

// A command matches only with its exact number of positional arguments; everything else falls
// through to the usage text. Errors inside a command leave as exceptions for main to print.
int Run(const std::string& command, const Arguments& a) {
    const auto& p = a.positional;
    if (command == "encrypt" && p.size() == 2) {
        songmaker::WriteFileIfChanged(
            p[1], CryptoHelper::EnCryptContentFile(songmaker::ReadFileBytes(p[0]), Key(a)));
        return 0;
    }
    if (command == "decrypt" && p.size() == 2) {
        songmaker::WriteFileIfChanged(
            p[1], CryptoHelper::DeCryptContentFile(songmaker::ReadFileBytes(p[0]), Key(a)));
        return 0;
    }
    if (command == "charts" && p.size() == 1) {
        return Charts(CryptoHelper::DeCryptContentFile(songmaker::ReadFileBytes(p[0]), Key(a)));
    }
    if (command == "render" && p.size() == 2) {
        return Render(Option(a, "list", std::string(BEATROLL_SOURCE_DIR) + "/content/songs/songs.csv"), p[0],
                      p[1]);
    }
    if (command == "make" && p.empty()) {
        const std::string root = BEATROLL_SOURCE_DIR;
        songmaker::MakeOptions o;
        o.list = Option(a, "list", root + "/content/songs/songs.csv");
        o.contentDir = Option(a, "content", root + "/content/songs");
        o.assetsDir = Option(a, "assets", root + "/assets/Songs");
        o.cacheDir = Option(a, "cache", root + "/build/songcache");
        // hardware_concurrency may return 0 when the count is unknown, so the default is at least
        // 1. Text that is not a number makes stoi throw, which ends in main's handler.
        o.jobs =
            std::stoi(Option(a, "jobs", std::to_string(std::max(1u, std::thread::hardware_concurrency()))));
        // Loaded once before the workers start, so a key that cannot be loaded stops the run
        // before any song is made.
        o.key = Key(a);
        int failures = songmaker::SongMaker::MakeAll(o, std::cout);
        // The count is reduced to 0 or 1 because an exit status keeps only 8 bits on POSIX
        // systems: 256 failures would look like success.
        return failures == 0 ? 0 : 1;
    }
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    Arguments a;
    if (!Parse(argc, argv, a)) return Usage();
    try {
        return Run(argv[1], a);
    } catch (const Qorvane::Synth::BinaryContent::MidiLoadException& e) {
        // Handled apart from the general case so that the inner detail is printed too.
        std::cerr << "songtool: " << e.what() << " (" << e.inner() << ")\n";
    } catch (const std::exception& e) {
        std::cerr << "songtool: " << e.what() << '\n';
    }
    // Reached only after one of the handlers has printed its message.
    return 1;
}
