/*
 * Decides whether the selected song can start from the cache and otherwise runs one coroutine that
 * fetches its two files, retrying until both arrive, the disk refuses a write or the attempts run
 * out. Fetch handles one file and reports through isDownloadFailed and isDiskFull, which
 * DownloadSong reads after both transfers. Tick works beside it on the same state: it fails a
 * stalled transfer by setting the flag and cancelling the request, which lets the coroutine go on
 * to its next attempt. Success ends in the loadResourceDone hook.
 */
#include "songs/SongDownload.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/SongItemData.h"
#include "engine/core/Log.h"
#include "songs/SongCache.h"
#include "songs/SongsHooks.h"

namespace {

constexpr const char* binExt = SongCache::binExt;
constexpr const char* mp3Ext = SongCache::mp3Ext;

std::vector<Song> UnlockedEventSongs() {
    return PlayerData::Instance ? PlayerData::Instance->UnlockedEventSong : std::vector<Song>{};
}

bool IsUnlockedEventSong(const std::string& path) {
    auto songs = UnlockedEventSongs();
    return std::any_of(songs.begin(), songs.end(), [&](const Song& s) { return s.Path == path; });
}

// The last position of path in the catalogue, or -1.
int LastIndexOf(const std::string& path) {
    // SongListMerge puts event songs at the front, so searching from the back prefers the
    // catalogue's own row: a Path at 0 and 7 gives 7.
    for (int i = static_cast<int>(GSetting::ListSong.size()) - 1; i >= 0; --i)
        if (GSetting::ListSong[static_cast<std::size_t>(i)].Path == path) return i;
    return -1;
}

void RemoveFile(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// The cache file of the song at index in the catalogue; "" outside it.
std::string LocalPath(int index, const std::string& ext) {
    if (index < 0 || index >= static_cast<int>(GSetting::ListSong.size())) return "";
    return SongCache::LocalPath(GSetting::ListSong[static_cast<std::size_t>(index)].Path, ext);
}

}  // namespace

std::string SongDownload::RemotePath(const std::string& songPath, const std::string& type) const {
    if (type != mp3Ext && type != binExt) return "";
    return SongCache::MirrorBase(retryTime) + SongCache::BaseName(songPath) + type;
}

void SongDownload::Cancel() {
    if (downloadRequest) downloadRequest->Cancel();
}

void SongDownload::PrepareData() {
    if (GSetting::ListSong.empty() && SongItemData::Instance) SongItemData::Instance->LoadData();
    int index = LastIndexOf(GSetting::SelectedPath);
    if (index < 0) {
        // Preparing some other song instead would start the wrong run.
        engine::Log("Selected song not in the catalogue: " + GSetting::SelectedPath);
        // Index -1 fails the range check there, so the player gets the error notice and no
        // transfer starts.
        DownloadData(-1);
        return;
    }
    const Song& song = GSetting::ListSong[static_cast<std::size_t>(index)];
    if (SongCache::IsReady(song, GSetting::ListSongOnline, UnlockedEventSongs())) {
        links::Call(SongsHooks::slots().loadResourceDone, "SongsHooks.loadResourceDone");
        return;
    }
    DownloadData(index);
}

void SongDownload::DownloadData(int index) {
    engine::Log("Download Song Index = " + std::to_string(index));
    // An empty cache path means the song's Path is not a plain file name; it is refused before
    // anything is deleted or requested.
    if (index < 0 || index >= static_cast<int>(GSetting::ListSong.size()) ||
        LocalPath(index, mp3Ext).empty()) {
        engine::Log("ERROR TODO HERE!!");
        ErrorDownload();
        return;
    }
    // Both files go even if only one was stale, so music and notes of different versions are not
    // paired.
    RemoveFile(LocalPath(index, mp3Ext));
    RemoveFile(LocalPath(index, binExt));
    retryTime = 0;
    // The old routine is stopped before its request is cancelled, so it does not take the
    // cancellation for a failed attempt and retry.
    if (attempt_) owner_.StopCoroutine(attempt_);
    if (downloadRequest) downloadRequest->Cancel();
    attempt_ = owner_.StartCoroutine(DownloadSong(GSetting::ListSong[static_cast<std::size_t>(index)].Path));
}

bool SongDownload::UsePackagedCopy(const std::string& songPath) const {
    // Only the first attempt may use the packaged copy; if that fails, the retries go to the
    // mirrors.
    if (songPath != GSetting::FirstSong || retryTime != 0) return false;
    // The packaged copy is the built-in catalogue's version of the song: a newer one on the
    // server must come from the server.
    int packaged = 0;
    for (const Song& s : SongItemData::LoadDefaultData())
        if (s.Path == songPath) packaged = s.Version;
    // With packaged Version 3, an online 3 still allows the packaged copy and an online 4 rules it
    // out. A song missing from the built-in list counts as 0.
    for (const Song& o : GSetting::ListSongOnline)
        if (o.Path == songPath && o.Version > packaged) return false;
    return true;
}

// The Path is taken by value because the song list can be replaced while this routine is
// suspended.
engine::Routine SongDownload::DownloadSong(std::string songPath) {
    while (true) {
        // Cleared once per attempt, not per file: a failure of either file fails the pair, and
        // both are fetched again.
        isDownloadFailed = false;
        isDiskFull = false;
        bool packaged = UsePackagedCopy(songPath);
        std::string mp3Url =
            packaged ? SongCache::PackagedPath(songPath, mp3Ext) : RemotePath(songPath, mp3Ext);
        if (!packaged) engine::Log(mp3Url);
        co_await Fetch(mp3Url, SongCache::LocalPath(songPath, mp3Ext), true);
        std::string binUrl =
            packaged ? SongCache::PackagedPath(songPath, binExt) : RemotePath(songPath, binExt);
        co_await Fetch(binUrl, SongCache::LocalPath(songPath, binExt), false);

        // Tested before the failure flag and not retried, since another mirror would not help a
        // disk that refuses the write.
        if (isDiskFull) {
            engine::Log("Disk Full");
            SongsHooks::Notice("DISK_FULL");
            break;
        }
        if (!isDownloadFailed) {
            engine::Log("Download Okie");
            retryTime = 0;
            OnDownloadDone(songPath);
            break;
        }
        engine::Log("Download Failed");
        retryTime += 1;
        engine::Log("retryTime: " + std::to_string(retryTime) + " " + RemotePath(songPath, mp3Ext));
        // Attempts run with retryTime 0 to 8: four on mirror "1", three on "2" and two on "3". The
        // ninth failure raises it to 9 and ends the loop.
        if (retryTime >= maxRetryTime) {
            links::Call(SongsHooks::slots().downloadFailed, "SongsHooks.downloadFailed", songPath,
                        std::string("download_error"), maxRetryTime);
            retryTime = 0;
            ErrorDownload();
            break;
        }
    }
    // Each way out of the loop reaches this line, which makes IsBusy false again.
    attempt_ = {};
}

engine::Routine SongDownload::Fetch(std::string url, std::string path, bool isMusic) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);  // deleted meanwhile?
    engine::net::HttpOptions options;
    options.timeoutSeconds = kTransferTimeoutSeconds;
    options.maxBytes = SongCache::kMaxFileBytes;
    // Streamed to a temporary name beside the cache file and renamed into place when whole, so
    // a song file never sits in memory and a failure leaves no part of one behind.
    downloadRequest = engine::net::Http::Download(url, path, options);
    // The local handle keeps this request's result readable even if downloadRequest is replaced
    // during the wait.
    auto request = downloadRequest;
    StartDownload();
    co_await request->Wait();
    FinishDownload();
    if (request->errorKind() == engine::net::HttpError::Write) {
        engine::Log(request->error());
        isDiskFull = true;
        co_return;
    }
    if (request->isError()) {
        engine::Log(request->error() + ": " + engine::Printable(url));
        isDownloadFailed = true;
        co_return;
    }
    // A reply can succeed and still be too short to be music: 5119 bytes fail the attempt, 5120
    // pass. The note file has no minimum.
    if (isMusic && request->bytesReceived() < SongCache::kMinMp3Bytes) isDownloadFailed = true;
}

void SongDownload::OnDownloadDone(const std::string& songPath) {
    if (!IsUnlockedEventSong(songPath) && !GSetting::ListSongOnline.empty()) {
        try {
            int index = LastIndexOf(songPath);
            for (const Song& o : GSetting::ListSongOnline) {
                if (o.Path != songPath || index < 0) continue;
                // Recording the server's Version is what lets IsReady accept the files next time;
                // without it the song would be fetched again.
                GSetting::ListSong[static_cast<std::size_t>(index)].Version = o.Version;
                engine::Log("Update " + o.Path + " to version " + std::to_string(o.Version));
            }
            if (SongItemData::Instance) SongItemData::Instance->SaveData();
        } catch (const std::exception& e) {
            // A failed save is only logged, because the files are already in place and the run can
            // start.
            engine::Log(e.what());
        }
    }
    links::Call(SongsHooks::slots().loadResourceDone, "SongsHooks.loadResourceDone");
}

void SongDownload::ErrorDownload() {
    SongsHooks::Notice("DOWNLOAD_ERROR");
}

float SongDownload::GetProgress() const {
    // A failed request has ended but brought nothing: the bar must not show it as full.
    if (!downloadRequest || downloadRequest->isError()) return 0.0f;
    return downloadRequest->progress();
}

std::string SongDownload::GetError() const {
    return downloadRequest ? downloadRequest->error() : "";
}

void SongDownload::StartDownload() {
    lastProgress = 0;
    timer = 0;
    countTime = 0;
    isDownloading = true;
    // The clock starts here, so idle time before the transfer is not counted as a stall.
    watchdogClock_ = engine::net::NetClock::Now();
}

void SongDownload::FinishDownload() {
    lastProgress = 0;
    timer = 0;
    countTime = 0;
    isDownloading = false;
}

void SongDownload::Tick() {
    if (!isDownloading) return;
    // Real time, not game time: the game's clock may be stepped far faster than any server.
    double now = engine::net::NetClock::Now();
    timer += static_cast<float>(now - watchdogClock_);
    watchdogClock_ = now;
    if (timer < 1) return;
    // The excess is dropped, so a frame that took five seconds counts as one tick, not five.
    timer = 0;
    if (downloadRequest && downloadRequest->isError()) {
        FailAttempt();
        return;
    }
    float progress = GetProgress();
    // A new transfer starts from 0, so one that brings nothing fails on the third tick. One that
    // stops at 0.4 fails three ticks after the tick that first saw 0.4.
    if (progress == lastProgress) {
        countTime += 1;
        if (countTime >= timeOut) FailAttempt();
    } else {
        lastProgress = progress;
        countTime = 0;
    }
}

void SongDownload::FailAttempt() {
    engine::Log("Download stalled: " +
                engine::Printable(downloadRequest ? downloadRequest->url() : std::string()));
    lastProgress = 0;
    timer = 0;
    countTime = 0;
    // The watchdog is disarmed before the cancel, so the next Tick does not fail the same transfer
    // twice.
    isDownloading = false;
    isDownloadFailed = true;
    // A stalled transfer would otherwise hold the attempt (and the download bar) for as long
    // as the connection stays open.
    if (downloadRequest) downloadRequest->Cancel();
}
