/*
 * Turns the cached files of one song into a playable run, in two stages. OnLoadResourceDone sets
 * both paths and starts the music load, and Update polls the player until it is ready or has
 * failed. In NORMAL mode the note file is then parsed into three charts, while other modes go
 * straight to the hand-over. Exceptions from the chart stage are caught here and end in ReadError.
 */
#include "songs/SongController.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "content/NoteGeneration.h"
#include "data/GSetting.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "songs/SongsHooks.h"
#include "songs/SuperpoweredSDK.h"

engine::Ref<SongController> SongController::Instance;

using Qorvane::Data::Difficulty;
using Qorvane::Data::NoteData;

void SongController::Awake() {
    if (!Instance || Instance->IsDestroying()) Instance = this;
}

void SongController::OnDestroy() {
    // Only the holder clears the slot, so destroying a second controller leaves the active one in
    // place.
    if (Instance.get() == this) Instance.reset();
}

void SongController::OnLoadResourceDone(const std::string& fileName) {
    // The folder and names must match those SongCache::LocalPath gives, or the downloaded files
    // are not found.
    std::string folder = engine::Application::persistentDataPath() + "/Songs/";
    binFile = folder + fileName + ".bin";
    mp3File = folder + fileName + ".mp3";
    ReadMp3File(mp3File);
}

void SongController::ReadMp3File(const std::string& path) {
    engine::Log("ReadMp3File");
    if (!SuperpoweredSDK::Instance) {
        ReadError("", "no music player for " + path);  // the file is not at fault: it stays
        return;
    }
    SuperpoweredSDK::Instance->LoadMusic(path, false, false);
    isLoadingMusic = true;
}

void SongController::Update() {
    if (!isLoadingMusic) return;
    auto sdk = SuperpoweredSDK::Instance;
    if (!sdk) return;
    if (sdk->IsLoadFailed()) {
        // A music file that does not decode would otherwise leave the run waiting for ever.
        isLoadingMusic = false;
        ReadError(mp3File, "the music did not load");
        return;
    }
    if (!sdk->IsReady()) return;
    engine::Log("Load Mp3 Done!");
    isLoadMusicDone = true;
    // Cleared before the charts are handled, so a failure there is not repeated on the next frame.
    isLoadingMusic = false;
    if (GSetting::GameMode == GameMode::NORMAL) {
        ReadBinFile(binFile);
    } else {
        try {
            // No note file is read here: the charts already held in the notesData fields are used,
            // and an empty Easy chart throws.
            OnLoadFileDone();
        } catch (const std::exception& e) {
            ReadError(binFile, e.what());
        }
    }
}

std::optional<std::vector<std::uint8_t>> SongController::LoadFile(const std::string& filePath) {
    if (filePath.empty() || !engine::FileExists(filePath)) return std::nullopt;
    std::string error;
    auto text = engine::ReadFile(filePath, &error);
    if (!text) {
        engine::Log(error);
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

void SongController::ReadBinFile(const std::string& path) {
    engine::Log("ReadBinFile " + path);
    try {
        // A missing file arrives as nullopt, which LoadContent turns into an exception, so missing
        // and damaged files end in the same catch.
        LoadContent(LoadFile(path));
    } catch (const std::exception& e) {
        ReadError(path, e.what());
    }
}

void SongController::LoadContent(const std::optional<std::vector<std::uint8_t>>& data) {
    if (!data) throw std::runtime_error("the note file is missing");
    // An error report stops the chain; it counts as a failed load, so the player is told
    // instead of waiting on a run that never comes.
    auto onError = [](const std::string& text) {
        engine::Log("Error:" + text);
        throw std::runtime_error(text);
    };
    auto build = [&](Difficulty difficulty, std::vector<NoteData>& into) {
        Qorvane::Data::NoteGeneration::LoadFileContent(
            *data, difficulty, [&](const std::vector<NoteData>& notes) { into = notes; }, onError);
    };
    // The same bytes are read once for each difficulty.
    build(Difficulty::Easy, notesDataEasy);
    build(Difficulty::Normal, notesDataNormal);
    build(Difficulty::Advanced, notesDataAdvance);
    isLoadBinDone = true;
    OnLoadFileDone();
}

void SongController::OnLoadFileDone() {
    engine::Log("OnLoadMusicDone");
    if (SuperpoweredSDK::Instance) SuperpoweredSDK::Instance->UpdateMusicLength();
    if (notesDataEasy.empty()) throw std::runtime_error("the Easy chart is empty");
    // The run's length is the timeAppear of the last Easy note: if that is 92.5, SongLength is
    // 92.5. The check above must come first, since back() on an empty vector is undefined.
    GSetting::SongLength = notesDataEasy.back().timeAppear;
    links::Call(SongsHooks::slots().prepareGamePlay, "SongsHooks.prepareGamePlay", notesDataEasy,
                notesDataNormal, notesDataAdvance);
}

void SongController::ReadError(const std::string& path, const std::string& why) {
    engine::Log("Read error: " + path + ": " + why);
    std::error_code ec;
    // With the error code overload a failed delete does not throw, so the notice is still shown.
    if (!path.empty()) std::filesystem::remove(path, ec);
    SongsHooks::Notice("READ_ERROR");
}
