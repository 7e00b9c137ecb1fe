#pragma once
// Keeps the song cache and the online lists current. Made in the loading scene and used by
// every later scene: the first copy becomes the instance and survives scene loads.
//
// Before each run PrepareData makes sure the selected song's .mp3 and .bin are cached: when a
// file is missing, too small or older than the server's Version, both are fetched again, with
// up to nine attempts over the three mirrors of the SongPath table. A watchdog ticking once a
// second of real time (NetClock) fails (and cancels) a transfer that made no progress for three
// ticks. Song files stream to disk under a temporary name and are renamed into place. Once per launch
// GetOnlineConfigFile refreshes the song, shop and achievement lists; the language table file
// is kept current by version, and a downloaded one is used only when it reads as the table.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/RemoteCfg.h"
#include "data/Song.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/HttpRequest.h"

class FileDownloader : public engine::Component {
public:
    static constexpr const char* binExt = ".bin";
    static constexpr const char* mp3Ext = ".mp3";
    static constexpr const char* languageFileName = "Localization";
    static constexpr int timeOut = 3;                       // watchdog ticks without progress
    static constexpr int maxRetryTime = 9;                  // attempts per song
    static constexpr double kTransferTimeoutSeconds = 180;  // no transfer runs longer
    // A longer list or language file is refused and the one in use kept (song files: SongCache).
    static constexpr std::uint64_t kMaxListBytes = 4ull << 20;

    static engine::Ref<FileDownloader> Instance;

    engine::net::HttpRequestPtr downloadRequest;  // the request now running
    bool isDownloading = false;                   // the watchdog is armed
    float lastProgress = 0;
    float timer = 0;
    int countTime = 0;
    bool isDownloadFailed = false, isDiskFull = false;
    int retryTime = 0;
    std::string backupSongPath;

    // Makes the downloader's object in the current scene.
    static FileDownloader& Create();

    // ---- song files
    // Ends in the scene-change service's LoadResourceDone, in a download, or in a notice.
    void PrepareData();
    // Deletes both cache files of the song at index in GSetting::ListSong and fetches them.
    void DownloadData(int index);
    // 0..1 of the request now running; 0 without one.
    float GetProgress() const;
    std::string GetError() const;
    void StartDownload();
    void FinishDownload();
    void ErrorDownload();
    // A song preparation is running.
    bool IsBusy() const { return static_cast<bool>(attempt_); }

    static std::string LocalPath(int index, const std::string& ext);
    static std::string LocalPath(const std::string& songPath, const std::string& ext);
    // Mirror base (by retryTime) + name + type; "" for a type other than ".mp3" or ".bin".
    std::string RemotePath(int index, const std::string& type) const;
    std::string RemotePath(const std::string& songPath, const std::string& type) const;
    // The packaged copy of a song file, as shipped inside the app.
    static std::string PackagedPath(const std::string& songPath, const std::string& ext);

    // ---- online lists and the language file
    void GetOnlineConfigFile();
    // The JSON variant of the song list refresh, from the SongConfig text.
    void GetSongOnline();
    // The language table text: the downloaded file when there is one, else the built-in one.
    static std::string LoadLanguageData();
    // Starts the language download when the stored version is below the configured one.
    void CheckLanguage();
    void DownloadLanguage();
    // Online refresh routines still running.
    int RefreshesRunning() const { return refreshes_; }

    static constexpr const char* kSongListFile = "songconfig_online.csv";
    static constexpr const char* kShopListFile = "shopconfig_online.csv";
    static constexpr const char* kAchievementListFile = "achievementconfig_online.csv";
    static constexpr const char* kLanguageFile = "Localization.csv";
    static constexpr const char* kLanguageVersionKey = "LanguageVersion";
    static constexpr const char* kUnlockedBallKey = "UnlockedBall";

protected:
    // First copy: becomes the instance and survives scene loads.
    void Awake() override;
    // The watchdog.
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DownloadSong(std::string songPath);
    engine::Routine Fetch(std::string url, std::string path, bool isMusic);
    void FailAttempt();
    bool UsePackagedCopy(const std::string& songPath) const;
    void OnDownloadDone(const std::string& songPath);
    std::string MirrorBase() const;

    // One online list: `use` takes the downloaded text and throws when it is bad, which is
    // logged after `failed`.
    engine::Routine FetchList(RemoteKey key, bool blanksAllowed, std::function<void(const std::string&)> use,
                              std::string failed);
    engine::Routine GetListSongOnline();
    engine::Routine GetListShopOnline();
    engine::Routine GetListAchievementOnline();
    engine::Routine LanguageDownload();
    void RestoreSelection();
    // The shop list just downloaded becomes the catalogue; free balls are unlocked.
    void ApplyShopList();
    // A GET that every refresh uses: its timeouts, and how long it may run.
    static engine::net::HttpOptions RefreshOptions();

    engine::RoutineHandle attempt_;
    double watchdogClock_ = 0;  // NetClock at the watchdog's last look
    int refreshes_ = 0;
    bool languageDownloading_ = false;
};
