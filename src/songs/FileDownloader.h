#pragma once
// The songs layer's downloads from the content server, on one object made in the loading scene
// and used by every later scene: the first copy becomes the instance and survives scene loads.
// It runs the song file download (SongDownload), the online list refresh (ListRefresh) and the
// language file (LanguageFile); the calls the other layers make are kept here by name.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "songs/LanguageFile.h"
#include "songs/ListRefresh.h"
#include "songs/SongDownload.h"

class FileDownloader : public engine::Component {
public:
    static engine::Ref<FileDownloader> Instance;

    // Makes the downloader's object in the current scene.
    static FileDownloader& Create();

    SongDownload& songs() { return songs_; }
    ListRefresh& lists() { return lists_; }
    LanguageFile& language() { return language_; }

    // Before a run: the selected song's files into the cache (SongDownload::PrepareData).
    void PrepareData() { songs_.PrepareData(); }
    // The download bar: 0..1 of the song file now running.
    float GetProgress() const { return songs_.GetProgress(); }
    // At start-up, once per launch.
    void GetOnlineConfigFile() { lists_.GetOnlineConfigFile(); }
    // The language table text; with an instance, the file is kept current too.
    static std::string LoadLanguageData();

protected:
    // First copy: becomes the instance and survives scene loads.
    void Awake() override;
    // The song download's watchdog.
    void Update() override;
    void OnDestroy() override;

private:
    SongDownload songs_{*this};
    ListRefresh lists_{*this};
    LanguageFile language_{*this};
};
