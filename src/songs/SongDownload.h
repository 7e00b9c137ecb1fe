#pragma once
// Brings the selected song's .mp3 and .bin into the song cache before a run: when a file is
// missing, too small or older than the server's Version, both are fetched again, with up to
// nine attempts over the three mirrors of the SongPath table. A watchdog ticking once a second
// of real time (NetClock) fails (and cancels) a transfer that made no progress for three
// ticks. Song files stream to disk under a temporary name and are renamed into place.

#include <string>

#include "engine/core/Component.h"
#include "engine/net/HttpRequest.h"

class SongDownload {
public:
    static constexpr int timeOut = 3;                       // watchdog ticks without progress
    static constexpr int maxRetryTime = 9;                  // attempts per song
    static constexpr double kTransferTimeoutSeconds = 180;  // no transfer runs longer

    // Routines run on owner, which outlives this.
    explicit SongDownload(engine::Component& owner) : owner_(owner) {}
    SongDownload(const SongDownload&) = delete;
    SongDownload& operator=(const SongDownload&) = delete;

    engine::net::HttpRequestPtr downloadRequest;  // the request now running
    bool isDownloading = false;                   // the watchdog is armed
    float lastProgress = 0;
    float timer = 0;
    int countTime = 0;
    bool isDownloadFailed = false, isDiskFull = false;
    int retryTime = 0;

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

    // Mirror base (by retryTime) + name + type; "" for a type other than ".mp3" or ".bin".
    std::string RemotePath(const std::string& songPath, const std::string& type) const;

    // The watchdog, once a frame.
    void Tick();
    // The owner goes: the transfer with it.
    void Cancel();

private:
    engine::Routine DownloadSong(std::string songPath);
    engine::Routine Fetch(std::string url, std::string path, bool isMusic);
    void FailAttempt();
    bool UsePackagedCopy(const std::string& songPath) const;
    void OnDownloadDone(const std::string& songPath);

    engine::Component& owner_;
    engine::RoutineHandle attempt_;
    double watchdogClock_ = 0;  // NetClock at the watchdog's last look
};
