#include "songs/FileDownloader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/LanguageTable.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/ShopData.h"
#include "data/SongItemData.h"
#include "data/TextParse.h"
#include "data/Utilities.h"
#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "songs/OnlineList.h"
#include "songs/SongCache.h"
#include "songs/SongListMerge.h"
#include "songs/SongsHooks.h"

engine::Ref<FileDownloader> FileDownloader::Instance;

namespace {

std::vector<Song> UnlockedEventSongs() {
    return PlayerData::Instance ? PlayerData::Instance->UnlockedEventSong : std::vector<Song>{};
}

bool IsUnlockedEventSong(const std::string& path) {
    auto songs = UnlockedEventSongs();
    return std::any_of(songs.begin(), songs.end(), [&](const Song& s) { return s.Path == path; });
}

// The last position of path in the catalogue, or -1.
int LastIndexOf(const std::string& path) {
    for (int i = static_cast<int>(GSetting::ListSong.size()) - 1; i >= 0; --i)
        if (GSetting::ListSong[static_cast<std::size_t>(i)].Path == path) return i;
    return -1;
}

void RemoveFile(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

FileDownloader& FileDownloader::Create() {
    return engine::GameObject::Create("FileDownloader").AddComponent<FileDownloader>();
}

void FileDownloader::Awake() {
    if (Instance) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    std::error_code ec;
    std::filesystem::create_directories(SongCache::Folder(), ec);
}

void FileDownloader::OnDestroy() {
    if (downloadRequest) downloadRequest->Cancel();
    if (Instance.get() == this) Instance.reset();
}

// ---------------------------------------------------------------- paths

std::string FileDownloader::LocalPath(const std::string& songPath, const std::string& ext) {
    return SongCache::LocalPath(songPath, ext);
}

std::string FileDownloader::LocalPath(int index, const std::string& ext) {
    if (index < 0 || index >= static_cast<int>(GSetting::ListSong.size())) return "";
    return LocalPath(GSetting::ListSong[static_cast<std::size_t>(index)].Path, ext);
}

std::string FileDownloader::MirrorBase() const {
    auto mirrors = RemoteCfg::GetJson(RemoteKey::SongPath);
    std::string key = SongCache::MirrorKey(retryTime);
    if (mirrors.is_object() && mirrors.contains(key) && mirrors[key].is_string()) return mirrors[key];
    return "";
}

std::string FileDownloader::RemotePath(const std::string& songPath, const std::string& type) const {
    if (type != mp3Ext && type != binExt) return "";
    return MirrorBase() + SongCache::BaseName(songPath) + type;
}

std::string FileDownloader::RemotePath(int index, const std::string& type) const {
    if (index < 0 || index >= static_cast<int>(GSetting::ListSong.size())) return "";
    return RemotePath(GSetting::ListSong[static_cast<std::size_t>(index)].Path, type);
}

std::string FileDownloader::PackagedPath(const std::string& songPath, const std::string& ext) {
    return Utilities::GetStreamingPath() + "Songs/" + SongCache::BaseName(songPath) + ext;
}

// ---------------------------------------------------------------- preparation

void FileDownloader::PrepareData() {
    if (GSetting::ListSong.empty() && SongItemData::Instance) SongItemData::Instance->LoadData();
    int index = LastIndexOf(GSetting::SelectedPath);
    if (index < 0) {
        // Preparing some other song instead would start the wrong run.
        engine::Log("Selected song not in the catalogue: " + GSetting::SelectedPath);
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

void FileDownloader::DownloadData(int index) {
    engine::Log("Download Song Index = " + std::to_string(index));
    if (index < 0 || index >= static_cast<int>(GSetting::ListSong.size()) ||
        LocalPath(index, mp3Ext).empty()) {
        engine::Log("ERROR TODO HERE!!");
        ErrorDownload();
        return;
    }
    RemoveFile(LocalPath(index, mp3Ext));
    RemoveFile(LocalPath(index, binExt));
    retryTime = 0;
    if (attempt_) StopCoroutine(attempt_);
    if (downloadRequest) downloadRequest->Cancel();
    attempt_ = StartCoroutine(DownloadSong(GSetting::ListSong[static_cast<std::size_t>(index)].Path));
}

bool FileDownloader::UsePackagedCopy(const std::string& songPath) const {
    if (songPath != GSetting::FirstSong || retryTime != 0) return false;
    // The packaged copy is the built-in catalogue's version of the song: a newer one on the
    // server must come from the server.
    int packaged = 0;
    for (const Song& s : SongItemData::LoadDefaultData())
        if (s.Path == songPath) packaged = s.Version;
    for (const Song& o : GSetting::ListSongOnline)
        if (o.Path == songPath && o.Version > packaged) return false;
    return true;
}

engine::Routine FileDownloader::DownloadSong(std::string songPath) {
    while (true) {
        isDownloadFailed = false;
        isDiskFull = false;
        bool packaged = UsePackagedCopy(songPath);
        std::string mp3Url = packaged ? PackagedPath(songPath, mp3Ext) : RemotePath(songPath, mp3Ext);
        if (!packaged) engine::Log(mp3Url);
        co_await Fetch(mp3Url, LocalPath(songPath, mp3Ext), true);
        std::string binUrl = packaged ? PackagedPath(songPath, binExt) : RemotePath(songPath, binExt);
        co_await Fetch(binUrl, LocalPath(songPath, binExt), false);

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
        if (retryTime >= maxRetryTime) {
            links::Call(SongsHooks::slots().downloadFailed, "SongsHooks.downloadFailed", songPath,
                        std::string("download_error"), maxRetryTime);
            retryTime = 0;
            ErrorDownload();
            break;
        }
    }
    attempt_ = {};
}

engine::Routine FileDownloader::Fetch(std::string url, std::string path, bool isMusic) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);  // deleted meanwhile?
    engine::net::HttpOptions options;
    options.timeoutSeconds = kTransferTimeoutSeconds;
    options.maxBytes = SongCache::kMaxFileBytes;
    // Streamed to a temporary name beside the cache file and renamed into place when whole, so
    // a song file never sits in memory and a failure leaves no part of one behind.
    downloadRequest = engine::net::Http::Download(url, path, options);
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
    if (isMusic && request->bytesReceived() < SongCache::kMinMp3Bytes) isDownloadFailed = true;
}

void FileDownloader::OnDownloadDone(const std::string& songPath) {
    if (!IsUnlockedEventSong(songPath) && !GSetting::ListSongOnline.empty()) {
        try {
            int index = LastIndexOf(songPath);
            for (const Song& o : GSetting::ListSongOnline) {
                if (o.Path != songPath || index < 0) continue;
                GSetting::ListSong[static_cast<std::size_t>(index)].Version = o.Version;
                engine::Log("Update " + o.Path + " to version " + std::to_string(o.Version));
            }
            if (SongItemData::Instance) SongItemData::Instance->SaveData();
        } catch (const std::exception& e) {
            engine::Log(e.what());
        }
    }
    links::Call(SongsHooks::slots().loadResourceDone, "SongsHooks.loadResourceDone");
}

void FileDownloader::ErrorDownload() {
    SongsHooks::Notice("DOWNLOAD_ERROR");
}

// ---------------------------------------------------------------- watchdog

float FileDownloader::GetProgress() const {
    // A failed request has ended but brought nothing: the bar must not show it as full.
    if (!downloadRequest || downloadRequest->isError()) return 0.0f;
    return downloadRequest->progress();
}

std::string FileDownloader::GetError() const {
    return downloadRequest ? downloadRequest->error() : "";
}

void FileDownloader::StartDownload() {
    lastProgress = 0;
    timer = 0;
    countTime = 0;
    isDownloading = true;
    watchdogClock_ = engine::net::NetClock::Now();
}

void FileDownloader::FinishDownload() {
    lastProgress = 0;
    timer = 0;
    countTime = 0;
    isDownloading = false;
}

void FileDownloader::Update() {
    if (!isDownloading) return;
    // Real time, not game time: the game's clock may be stepped far faster than any server.
    double now = engine::net::NetClock::Now();
    timer += static_cast<float>(now - watchdogClock_);
    watchdogClock_ = now;
    if (timer < 1) return;
    timer = 0;
    if (downloadRequest && downloadRequest->isError()) {
        FailAttempt();
        return;
    }
    float progress = GetProgress();
    if (progress == lastProgress) {
        countTime += 1;
        if (countTime >= timeOut) FailAttempt();
    } else {
        lastProgress = progress;
        countTime = 0;
    }
}

void FileDownloader::FailAttempt() {
    engine::Log("Download stalled: " +
                engine::Printable(downloadRequest ? downloadRequest->url() : std::string()));
    lastProgress = 0;
    timer = 0;
    countTime = 0;
    isDownloading = false;
    isDownloadFailed = true;
    // A stalled transfer would otherwise hold the attempt (and the download bar) for as long
    // as the connection stays open.
    if (downloadRequest) downloadRequest->Cancel();
}

// ---------------------------------------------------------------- online lists

namespace {

std::string WithoutBlanks(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }),
               text.end());
    return text;
}

std::string ConfigText(RemoteKey key) {
    return RemoteCfg::GetString(key).value_or("");
}

// Keeps a copy of a downloaded list in the persistent folder; a failed write is only logged,
// since the list is parsed from the received bytes.
void KeepCopy(const std::string& name, const std::string& text) {
    std::string error;
    if (!engine::WriteFileAtomically(Utilities::GetPersistentPath() + name, text, &error)) engine::Log(error);
}

}  // namespace

engine::net::HttpOptions FileDownloader::RefreshOptions() {
    engine::net::HttpOptions options;
    options.timeoutSeconds = 60;
    options.stallSeconds = 15;
    options.maxBytes = kMaxListBytes;
    return options;
}

void FileDownloader::GetOnlineConfigFile() {
    if (RemoteCfg::GetBool(RemoteKey::ActiveJsonSongConfig)) {
        GetSongOnline();
    } else {
        GSetting::ListSongOnline.clear();
        StartCoroutine(GetListSongOnline());
    }
    GSetting::ListShopItemOnline.clear();
    StartCoroutine(GetListShopOnline());
    GSetting::ListAchievementOnline.clear();
    StartCoroutine(GetListAchievementOnline());
}

void FileDownloader::GetSongOnline() {
    // Failures are logged here: start-up must go on to its next step whatever the text holds.
    std::string error;
    auto songs = SongContainer::JsonDecode(ConfigText(RemoteKey::SongConfig), &error);
    if (!songs) {
        engine::Log("Load List Song Online Failed: " + error);
        return;
    }
    GSetting::ListSongOnline = std::move(*songs);
    if (GSetting::ListSongOnline.empty()) return;
    try {
        SongListMerge::Merge();
    } catch (const std::exception& e) {
        engine::Log("Load List Song Online Failed: " + std::string(e.what()));
    }
}

void FileDownloader::RestoreSelection() {
    if (backupSongPath.empty()) return;
    int index = SongItemData::GetIndexByPath(backupSongPath);
    if (index < 0) return;
    GSetting::SelectedId = index;
    GSetting::SelectedPath = GSetting::ListSong[static_cast<std::size_t>(index)].Path;
    engine::Log("SelectedId " + std::to_string(GSetting::SelectedId));
}

engine::Routine FileDownloader::FetchList(RemoteKey key, bool blanksAllowed,
                                          std::function<void(const std::string&)> use, std::string failed) {
    ++refreshes_;
    std::string url = ConfigText(key);
    if (!blanksAllowed) url = WithoutBlanks(url);
    engine::Log(engine::Printable(url));
    auto request = engine::net::Http::Get(url, RefreshOptions());
    co_await request->Wait();
    if (request->isError()) {
        engine::Log(request->error() + ": " + engine::Printable(url));
    } else {
        try {
            use(request->text());
        } catch (const std::exception& e) {
            engine::Log(failed + e.what());
        }
    }
    --refreshes_;
}

engine::Routine FileDownloader::GetListSongOnline() {
    backupSongPath.clear();
    if (!GSetting::ListSong.empty() && GSetting::SelectedId >= 0 &&
        GSetting::SelectedId < static_cast<int>(GSetting::ListSong.size())) {
        backupSongPath = GSetting::ListSong[static_cast<std::size_t>(GSetting::SelectedId)].Path;
        engine::Log("SelectedId " + std::to_string(GSetting::SelectedId));
        engine::Log("backupSongPath " + backupSongPath);
    }
    return FetchList(
        RemoteKey::NewSongConfigPath, false,
        [this](const std::string& text) {
            // The list is published (and its copy kept) only once the whole file has parsed.
            std::string error;
            auto songs = online_list::Read<Song>(text, "Song list", &error);
            if (!songs) throw std::runtime_error(error);
            KeepCopy(kSongListFile, text);
            GSetting::ListSongOnline = std::move(*songs);
            if (!GSetting::ListSongOnline.empty()) SongListMerge::Merge();
            RestoreSelection();
            links::Call(SongsHooks::slots().reloadHomeSongs, "SongsHooks.reloadHomeSongs");
            engine::Log("Load List Song Online Done!");
        },
        "Load List Song Online Failed: ");
}

engine::Routine FileDownloader::GetListShopOnline() {
    return FetchList(
        RemoteKey::ShopConfigPath, true,
        [this](const std::string& text) {
            KeepCopy(kShopListFile, text);
            std::string error;
            auto items = online_list::Read<ShopItem>(text, "Shop list", &error);
            RemoveFile(Utilities::GetPersistentPath() + kShopListFile);
            if (!items) throw std::runtime_error(error);
            GSetting::ListShopItemOnline = std::move(*items);
            if (!GSetting::ListShopItemOnline.empty()) ApplyShopList();
            engine::Log("Load List Shop Online Done!");
        },
        "Load List Shop Online Failed: ");
}

void FileDownloader::ApplyShopList() {
    GSetting::ListShopItem = GSetting::ListShopItemOnline;
    if (ShopData::Instance) ShopData::Instance->SaveData();
    GSetting::DefaultBall = 1;
    auto isFreeBall = [](const ShopItem& item) {
        return item.ShopType == ShopType::BALL && item.PriceType == Currency::NONE;
    };
    for (const ShopItem& item : GSetting::ListShopItem) {
        if (isFreeBall(item)) {
            GSetting::DefaultBall = static_cast<int>(item.Earn);
            break;
        }
    }
    PlayerData* save = PlayerData::Instance.get();
    std::string unlocked = engine::PlayerPrefs::GetString(kUnlockedBallKey);
    if (unlocked.empty()) {
        engine::PlayerPrefs::SetString(kUnlockedBallKey, std::to_string(GSetting::DefaultBall));
        if (save) {
            save->UnlockBall(GSetting::DefaultBall);
            save->SetCurrBall(GSetting::DefaultBall);
        }
        return;
    }
    for (const ShopItem& item : GSetting::ListShopItem) {
        if (!isFreeBall(item)) continue;
        int ball = static_cast<int>(item.Earn);
        auto stored = Split(unlocked, '|');
        if (std::find(stored.begin(), stored.end(), std::to_string(ball)) != stored.end()) continue;
        unlocked += "|" + std::to_string(ball);
        engine::PlayerPrefs::SetString(kUnlockedBallKey, unlocked);
        if (save) save->UnlockBall(ball);
    }
}

engine::Routine FileDownloader::GetListAchievementOnline() {
    return FetchList(
        RemoteKey::AchievementConfigPath, true,
        [this](const std::string& text) {
            KeepCopy(kAchievementListFile, text);
            std::string error;
            auto list = online_list::Read<Achievement>(text, "Achievement list", &error);
            RemoveFile(Utilities::GetPersistentPath() + kAchievementListFile);
            if (!list) throw std::runtime_error(error);
            GSetting::ListAchievementOnline = std::move(*list);
            if (!GSetting::ListAchievementOnline.empty()) {
                GSetting::ListAchievement = GSetting::ListAchievementOnline;
                if (AchievementData::Instance) AchievementData::Instance->SaveData();
            }
            engine::Log("Load List Achievement Online Done! " +
                        std::to_string(GSetting::ListAchievementOnline.size()) + " - " +
                        std::to_string(GSetting::ListAchievement.size()));
        },
        "Load List Achievement Online Failed: ");
}

// ---------------------------------------------------------------- language file

std::string FileDownloader::LoadLanguageData() {
    std::string path = Utilities::GetPersistentPath() + kLanguageFile;
    std::string text;
    if (engine::FileExists(path)) {
        std::string error;
        text = engine::ReadFile(path, &error).value_or("");
        if (!error.empty()) engine::Log(error);
        // A stored file that is no table (kept by an older build) would show raw keys on every
        // launch: the built-in table is used and the file fetched again.
        std::string why;
        if (!text.empty() && !language_table::IsLanguageTable(text, &why)) {
            engine::Log(std::string(kLanguageFile) + " is not a language table (" + why + "): not used");
            text.clear();
        }
        if (Instance) Instance->CheckLanguage();
        if (!text.empty()) return text;
    }
    if (Instance) Instance->DownloadLanguage();
    return engine::Resources::LoadText(languageFileName).value_or("");
}

void FileDownloader::CheckLanguage() {
    if (engine::PlayerPrefs::GetInt(kLanguageVersionKey, 0) < RemoteCfg::GetInt(RemoteKey::LanguageVersion))
        DownloadLanguage();
}

void FileDownloader::DownloadLanguage() {
    if (languageDownloading_) return;  // one download is enough
    StartCoroutine(LanguageDownload());
}

engine::Routine FileDownloader::LanguageDownload() {
    languageDownloading_ = true;
    int version = RemoteCfg::GetInt(RemoteKey::LanguageVersion);
    std::string url = ConfigText(RemoteKey::LanguagePath);
    auto request = engine::net::Http::Get(url, RefreshOptions());
    co_await request->Wait();
    languageDownloading_ = false;
    if (request->isError()) {
        engine::Log(request->error() + ": " + engine::Printable(url));
        co_return;
    }
    // A reply that is no table (a portal's login page, an error page) must not replace the one
    // in use nor raise the version: the file is fetched again on a later launch.
    std::string text = request->text(), why;
    if (!language_table::IsLanguageTable(text, &why)) {
        engine::Log("Language file from " + engine::Printable(url) + " refused, " + why +
                    "; the one in use is kept");
        co_return;
    }
    // The version is stored only once the file is in place, so a failed write is retried.
    std::string error;
    if (!engine::WriteFileAtomically(Utilities::GetPersistentPath() + kLanguageFile, text, &error)) {
        engine::Log(error);
        co_return;
    }
    engine::PlayerPrefs::SetInt(kLanguageVersionKey, version);
}
