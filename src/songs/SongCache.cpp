/*
 * Maps a song's Path to its cache file, its packaged copy and its mirror, and decides whether the
 * cached pair can be used without a download. The names derive from BaseName, so the .mp3 and .bin
 * of a song share one stem. IsReady first needs both files on disk and only then compares
 * versions.
 */
#include "songs/SongCache.h"

#include <filesystem>
#include <system_error>

#include "data/RemoteCfg.h"
#include "data/TextParse.h"
#include "engine/core/Application.h"
#include "engine/net/HttpRequest.h"

std::string SongCache::BaseName(const std::string& songPath) {
    std::string name = songPath;
    // The search restarts from the front after each erase, so a ".mp3" formed by joining the rest
    // goes too: "a.m.mp3p3" becomes "a.mp3", then "a".
    for (auto at = name.find(mp3Ext); at != std::string::npos; at = name.find(mp3Ext)) name.erase(at, 4);
    return name;
}

std::string SongCache::Folder() {
    return engine::Application::persistentDataPath() + "/Songs/";
}

std::string SongCache::LocalPath(const std::string& songPath, const std::string& ext) {
    std::string name = BaseName(songPath);
    // The stripped name needs its own check, because stripping can make a new name: "..mp3."
    // becomes "..".
    if (!IsPlainFileName(songPath) || !IsPlainFileName(name)) return "";
    return Folder() + name + ext;
}

std::string SongCache::MirrorKey(int retryTime) {
    // Counts 0 to 3 and those above 9 fall through to mirror "1".
    if (retryTime >= 4 && retryTime <= 6) return "2";
    if (retryTime >= 7 && retryTime <= 9) return "3";
    return "1";
}

std::string SongCache::MirrorBase(int retryTime) {
    auto mirrors = RemoteCfg::GetJson(RemoteKey::SongPath);
    std::string key = MirrorKey(retryTime);
    if (mirrors.is_object() && mirrors.contains(key) && mirrors[key].is_string()) return mirrors[key];
    return "";
}

std::string SongCache::PackagedPath(const std::string& songPath, const std::string& ext) {
    return engine::net::PackagedAssetsBase() + "Songs/" + BaseName(songPath) + ext;
}

bool SongCache::FilesPresent(const std::string& songPath) {
    std::string mp3 = LocalPath(songPath, mp3Ext), bin = LocalPath(songPath, binExt);
    if (mp3.empty()) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(bin, ec) || !std::filesystem::is_regular_file(mp3, ec))
        return false;
    auto size = std::filesystem::file_size(mp3, ec);
    if (ec || size < kMinMp3Bytes || size > kMaxFileBytes) return false;
    auto binSize = std::filesystem::file_size(bin, ec);
    return !ec && binSize <= kMaxFileBytes;
}

bool SongCache::IsReady(const Song& song, const std::vector<Song>& online,
                        const std::vector<Song>& eventSongs) {
    if (!FilesPresent(song.Path)) return false;
    for (const Song& e : eventSongs)
        if (e.Path == song.Path) return true;
    if (online.empty()) return true;
    for (const Song& o : online)
        if (o.Path == song.Path && o.Version == song.Version) return true;
    return false;
}
