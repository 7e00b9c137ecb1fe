/*
 * Builds the files of each song and keeps repeated builds cheap. MakeAll reads the list and lets
 * several threads run MakeOne, which composes a song, writes its encrypted chart, and renders the
 * music only when the stored key differs from the one RenderKey computes. Results come back in
 * list order for the report, and the first song is copied to the assets once no song has failed.
 * File output goes through WriteFileIfChanged.
 */
#include "songmaker/SongMaker.h"

#include <openssl/evp.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "content/CryptoHelper.h"
#include "songmaker/ChartMaker.h"
#include "songmaker/Composer.h"
#include "songmaker/MidiWriter.h"
#include "songmaker/Mp3Encoder.h"
#include "songmaker/Synth.h"

namespace fs = std::filesystem;

namespace songmaker {

namespace {

// Hashes a text form of the arrangement together with the synth version. Changing a note, the
// tempo or a sound setting, or raising kVersion, gives another key and so a new render. The spaces
// and line ends keep neighbouring numbers apart: 1 and 23 must not read like 12 and 3.
std::string RenderKey(const Arrangement& a) {
    std::ostringstream text;
    text << "synth " << Synth::kVersion << " bpm " << a.bpm << " bars " << a.bars << " sound "
         << static_cast<int>(a.sound.lead) << ' ' << static_cast<int>(a.sound.bass) << ' ' << a.sound.swing
         << ' ' << a.sound.pad << '\n';
    for (const auto& n : a.notes) {
        text << n.tick << ' ' << n.length << ' ' << n.pitch << ' ' << n.velocity << ' '
             << static_cast<int>(n.part) << '\n';
    }
    std::string s = text.str();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(s.data(), s.size(), digest, &size, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: the byte 0xB0 becomes "b0".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string ReadText(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

struct Result {
    std::string line;
    bool failed = false;
};

Result MakeOne(const SongSpec& recipe, const MakeOptions& o) {
    Result r;
    try {
        Arrangement a = Composer::Compose(recipe);
        auto midi = SongMaker::ChartMidi(recipe, a);
        std::string base = recipe.BaseName();
        // The chart is made again on every run; the cache below covers only the music.
        WriteFileIfChanged(o.contentDir + "/" + base + ".bin",
                           Qorvane::Content::CryptoHelper::EnCryptContentFile(midi, o.key));

        std::string mp3 = o.contentDir + "/" + base + ".mp3";
        std::string keyFile = o.cacheDir + "/" + base + ".key";
        std::string key = RenderKey(a);
        bool cached = fs::exists(mp3) && fs::exists(keyFile) && ReadText(keyFile) == key;
        if (cached) {
            fs::last_write_time(mp3, fs::file_time_type::clock::now());
        } else {
            WriteFileIfChanged(mp3, Mp3Encoder::Encode(Synth::Render(a)));
            std::string k = key;
            // Written after the music, so a run that stops in between leaves no matching key and
            // the next run renders again.
            WriteFileIfChanged(keyFile, std::vector<std::uint8_t>(k.begin(), k.end()));
        }
        std::ostringstream line;
        line << recipe.path << ": " << a.bars << " bars at " << a.bpm << " bpm, "
             << static_cast<int>(a.Seconds()) << " s" << (cached ? " (cached)" : " (rendered)");
        r.line = line.str();
    } catch (const std::exception& e) {
        // A failure becomes a report line here, because an exception that left the worker thread
        // would end the whole process.
        r.line = recipe.path + ": FAILED " + e.what();
        r.failed = true;
    }
    return r;
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileIfChanged(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // Sizes are compared first, so the old file is read only when they match.
    if (fs::exists(path, ec) && fs::file_size(path, ec) == bytes.size() && ReadFileBytes(path) == bytes) {
        fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
        return;
    }
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Unique per process and call: two builds of one tree may write the same song at once.
    static std::atomic<unsigned> counter{0};
    // The temporary file sits beside its target, so the rename stays within one file system and
    // readers see either the old file or the new one.
    std::string temp = path + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            fs::remove(temp, ec);
            throw std::runtime_error("cannot write " + path);
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw std::runtime_error("cannot write " + path);
    }
}

std::vector<std::uint8_t> SongMaker::ChartMidi(const SongSpec& recipe, const Arrangement& arrangement) {
    // The order must follow the numeric values of g.chart, which index this list below.
    std::vector<MidiTrack> tracks{{"Easy", {}}, {"Normal", {}}, {"Advanced", {}}};
    for (const auto& g : ChartMaker::Make(arrangement)) {
        int chart = static_cast<int>(g.chart);
        for (int lane : g.lanes) {
            // A group with several lanes becomes several notes at one tick. Lanes 0 and 2 give the
            // pitches base and base + 2, where the base tells the charts apart.
            tracks[static_cast<std::size_t>(chart)].notes.push_back(
                {g.tick, kChartNoteTicks, kChartBase[chart] + lane, 100, 0});
        }
    }
    return WriteMidi(arrangement.bpm, kTicksPerQuarter, recipe.title, tracks);
}

int SongMaker::MakeAll(const MakeOptions& o, std::ostream& report) {
    auto songs = ReadSongList(o.list);
    if (songs.empty()) throw std::runtime_error("no songs in " + o.list);
    std::error_code ec;
    fs::create_directories(o.contentDir, ec);
    fs::create_directories(o.cacheDir, ec);

    // One slot per song, sized before the threads start: each worker writes only the slots it
    // claimed, so no lock is needed.
    std::vector<Result> results(songs.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic counter hands out each index once. With 3 songs and 2 workers, whoever
        // finishes first takes index 2, and both stop on reading 3 or more.
        for (std::size_t i = next++; i < songs.size(); i = next++) results[i] = MakeOne(songs[i], o);
    };
    std::vector<std::jthread> workers;
    for (int j = 0; j < std::max(1, o.jobs); ++j) workers.emplace_back(worker);
    // The jthread destructors wait for their threads, so this must come before the results are
    // read.
    workers.clear();  // joins

    int failures = 0;
    for (const auto& r : results) {
        report << r.line << '\n';
        if (r.failed) ++failures;
    }
    if (failures == 0 && !o.assetsDir.empty()) {
        std::string base = songs.front().BaseName();
        for (const char* ext : {".mp3", ".bin"}) {
            WriteFileIfChanged(o.assetsDir + "/" + base + ext,
                               ReadFileBytes(o.contentDir + "/" + base + ext));
        }
        report << "built-in song: " << songs.front().path << '\n';
    }
    return failures;
}

}  // namespace songmaker
