#pragma once
// Names and checks of the song cache: the two files of a song ("<name>.mp3" and "<name>.bin",
// name = the song's Path with every ".mp3" removed) in the folder "Songs" of the persistent
// folder, the mirror a download attempt uses, and the copy packaged with the app.

#include <cstdint>
#include <string>
#include <vector>

#include "data/Song.h"

class SongCache {
public:
    SongCache() = delete;

    static constexpr const char* binExt = ".bin";
    static constexpr const char* mp3Ext = ".mp3";
    // A cached music file shorter than this is not a song (an error page, a cut transfer).
    static constexpr std::uint64_t kMinMp3Bytes = 5120;
    // No song file is larger: a longer download is refused, a longer cached file not used.
    static constexpr std::uint64_t kMaxFileBytes = 64ull << 20;

    // The Path with every ".mp3" removed.
    static std::string BaseName(const std::string& songPath);
    // persistent folder + "/Songs/".
    static std::string Folder();
    // The cache file of a song; "" when the Path is not a plain file name (it could leave
    // the folder), so nothing is ever written or deleted for it.
    static std::string LocalPath(const std::string& songPath, const std::string& ext);
    // The member of the mirror table ("1", "2", "3") for a count of failed attempts.
    static std::string MirrorKey(int retryTime);
    // The base address of that mirror in the SongPath table; "" when the table lacks it.
    static std::string MirrorBase(int retryTime);
    // The packaged copy of a song file, as shipped inside the app.
    static std::string PackagedPath(const std::string& songPath, const std::string& ext);

    // Both files are there, the music long enough to be one and neither over the limit.
    static bool FilesPresent(const std::string& songPath);
    // The cached files can be used without a download: present, and either an unlocked event
    // song, or no online list is known, or the online list holds the same Path at the same
    // Version.
    static bool IsReady(const Song& song, const std::vector<Song>& online,
                        const std::vector<Song>& eventSongs);
};
