/*
 * Gets the selected song's charts to the run director by one of two routes. When both the SDK and
 * the song controller exist, the controller takes over with the song's base name and nothing more
 * happens here. Otherwise the three difficulty charts are decoded from a note file and passed to
 * PrepareGamePlay, and a refused name, an unreadable file or a road that cannot be laid ends in
 * OnSongReadError.
 */
#include "run/RunSong.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "content/NoteGeneration.h"
#include "data/GSetting.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "run/GameController.h"
#include "songs/SongCache.h"
#include "songs/SongController.h"
#include "songs/SuperpoweredSDK.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
std::string AssetsDir() {
    return Application::assetsPath().empty() ? Application::DefaultAssetsPath() : Application::assetsPath();
}
}  // namespace

void RunSong::Load(GameController& director) {
    std::string path = SelectedSongPath();
    if (SuperpoweredSDK::Instance && SongController::Instance) {
        SongController::Instance->OnLoadResourceDone(SongCache::BaseName(path));
        return;
    }
    Log("No music player: charts straight from the note file of " + path);
    Chart easy, normal, advance;
    std::string error;
    if (!LoadCharts(path, easy, normal, advance, error)) return director.OnSongReadError(error);
    try {
        director.PrepareGamePlay(easy, normal, advance);
    } catch (const std::exception& e) {  // the road builder refuses a song it cannot lay
        director.OnSongReadError(e.what());
    }
}

std::string RunSong::SelectedSongPath() {
    if (!GSetting::SelectedPath.empty()) return GSetting::SelectedPath;
    std::error_code ec;
    fs::path dir = fs::path(AssetsDir()) / "Songs";
    std::vector<std::string> names;
    // Passing ec turns a folder that cannot be opened into an empty loop, which leads to
    // GSetting::FirstSong below.
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".bin") names.push_back(e.path().stem().string() + ".mp3");
    // Directory order is unspecified, so sorting keeps the default song the same from one start to
    // the next.
    std::sort(names.begin(), names.end());
    return names.empty() ? GSetting::FirstSong : names.front();
}

bool RunSong::LoadCharts(const std::string& path, Chart& easy, Chart& normal, Chart& advance,
                         std::string& error) {
    // The name becomes part of a file path below, so anything that could lead out of the Songs
    // folders is refused. Even a harmless double dot, as in "a..b.mp3", fails here.
    if (path.find('/') != std::string::npos || path.find('\\') != std::string::npos ||
        path.find("..") != std::string::npos) {
        error = "not a plain file name: " + path;
        return false;
    }
    // "song.mp3" has 8 characters, keeps the first 4 and is looked up as "song.bin". A name
    // without the suffix is used whole.
    std::string base = path.size() > 4 && path.ends_with(".mp3") ? path.substr(0, path.size() - 4) : path;
    // Order matters: a file in the persistent folder wins over a built-in one of the same name.
    std::vector<fs::path> candidates = {
        fs::path(Application::persistentDataPath()) / "Songs" / (base + ".bin"),
        fs::path(AssetsDir()) / "Songs" / (base + ".bin")};
    for (const auto& file : candidates) {
        std::ifstream in(file, std::ios::binary);
        // Only a file that cannot be opened passes the search on. One that opens but does not
        // decode ends it with false.
        if (!in) continue;
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        try {
            using Qorvane::Data::Difficulty;
            // All three loads share this slot, so one failed difficulty fails the song and the
            // last message is kept. Charts may already be filled by then, so callers use them only
            // after true.
            std::string chartError;
            auto onError = [&](const std::string& e) { chartError = e; };
            Qorvane::Data::NoteGeneration::LoadFileContent(
                bytes, Difficulty::Easy, [&](const Chart& c) { easy = c; }, onError);
            Qorvane::Data::NoteGeneration::LoadFileContent(
                bytes, Difficulty::Normal, [&](const Chart& c) { normal = c; }, onError);
            Qorvane::Data::NoteGeneration::LoadFileContent(
                bytes, Difficulty::Advanced, [&](const Chart& c) { advance = c; }, onError);
            if (!chartError.empty()) {
                error = chartError;
                return false;
            }
            return true;
        } catch (const std::exception& e) {
            error = file.string() + ": " + e.what();
            return false;
        }
    }
    error = "no note file for " + path;
    return false;
}
