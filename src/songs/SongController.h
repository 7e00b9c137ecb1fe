#pragma once
// Loads the selected song for one run in the game scene: the music into the music player,
// then, once it is ready, the note file into the Easy, Normal and Advanced charts, which go to
// the run director. A file that cannot be used is deleted (the next preparation fetches it
// again) and the player sees "READ_ERROR".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/NoteData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SongController : public engine::Component {
public:
    static engine::Ref<SongController> Instance;

    std::vector<Qorvane::Data::NoteData> notesDataEasy, notesDataNormal, notesDataAdvance;
    bool isLoadingMusic = false;
    bool isLoadMusicDone = false, isLoadBinDone = false;
    std::string binFile, mp3File;

    // fileName: the selected song's Path with every ".mp3" removed.
    void OnLoadResourceDone(const std::string& fileName);
    void ReadMp3File(const std::string& path);
    void ReadBinFile(const std::string& path);
    // The file's bytes; nothing for an empty name or a missing file.
    static std::optional<std::vector<std::uint8_t>> LoadFile(const std::string& filePath);
    // Builds the three charts and hands them over; throws on any failure.
    void LoadContent(const std::optional<std::vector<std::uint8_t>>& data);
    void OnLoadFileDone();

protected:
    // Takes the slot when it is empty or its controller is gone.
    void Awake() override;
    // Waits for the music player.
    void Update() override;
    void OnDestroy() override;

private:
    // Deletes the file that failed and shows the notice.
    void ReadError(const std::string& path, const std::string& why);
};
