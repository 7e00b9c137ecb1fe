/*
 * Checks when cached song files may be used, what they are called, and how a missing song is
 * fetched. The cache tests call SongCache directly. The download tests serve files from a local
 * nginx and failures from a fault server, point the three mirrors at them, select a song, call
 * PrepareData and step frames until the work ends. Results are read from the files on disk, the
 * log, and the fixture's notices, failures and resourceDone count. The mirrors and the selection
 * have to be set before PrepareData.
 */
#include <signal.h>
#include <sys/resource.h>

#include "net/TestServers.h"
#include "songs/SongCache.h"
#include "songs/SongsFixture.h"

namespace songs_test {
namespace {

// A music file long enough to count as one, and a note file; their content does not matter
// to the cache.
const std::string kMp3(6000, 'm');
// Both contents are longer than the 200 bytes allowed in the write-failure test, and kMp3 with its
// 6000 bytes clears the 5,120 a music file needs.
const std::string kBin(300, 'b');

// ---------------------------------------------------------------- the cache decision

class CacheDecisionTest : public SongsFixture {};

// The song asked about has version 3 throughout. An empty online list counts as no objection, but
// a list that lacks the song makes the files unusable. An event song skips the version check and
// still needs both files.
TEST_F(CacheDecisionTest, ReadyWhenBothFilesAreThereAndTheVersionIsKnown) {
    struct Case {
        const char* what;
        std::size_t mp3Bytes;  // 0: no file
        bool bin;
        std::vector<Song> online;
        bool eventSong;
        bool ready;
    };
    const std::vector<Case> cases = {
        {"no files", 0, false, {}, false, false},
        {"no bin", 6000, false, {}, false, false},
        {"mp3 of 5,119 bytes", 5119, true, {}, false, false},
        {"mp3 of 5,120 bytes, no online list", 5120, true, {}, false, true},
        {"mp3 over the song file limit", SongCache::kMaxFileBytes + 1, true, {}, false, false},
        {"online version equal", 6000, true, {MakeSong("a.mp3", 3)}, false, true},
        {"online version higher", 6000, true, {MakeSong("a.mp3", 4)}, false, false},
        {"song not in the online list", 6000, true, {MakeSong("b.mp3", 3)}, false, false},
        {"event song, online version higher", 6000, true, {MakeSong("a.mp3", 4)}, true, true},
        {"event song, no files", 0, false, {}, true, false},
    };
    for (const Case& c : cases) {
        // Files from the previous case would otherwise make a "no files" case ready.
        fs::remove_all(dir_ / "data" / "Songs");
        if (c.mp3Bytes) {
            // Creates an empty file first, because resize_file needs an existing one to stretch to
            // the wanted length.
            WriteBytes(SongFile("a.mp3"), "");
            fs::resize_file(SongFile("a.mp3"), c.mp3Bytes);  // sparse: no disk used
        }
        if (c.bin) WriteBytes(SongFile("a.bin"), kBin);
        std::vector<Song> events;
        if (c.eventSong) events.push_back(MakeSong("a.mp3", 1));
        EXPECT_EQ(SongCache::IsReady(MakeSong("a.mp3", 3), c.online, events), c.ready) << c.what;
    }
}

// The names refused below have a folder part, are "..", or have nothing left once .mp3 is removed.
// They give an empty path, so a catalogue entry can't point outside the Songs folder.
TEST_F(CacheDecisionTest, NamesComeFromThePathWithEveryMp3Removed) {
    EXPECT_EQ(SongCache::LocalPath("a.mp3", ".bin"), SongFile("a.bin"));
    EXPECT_EQ(SongCache::LocalPath("a.mp3.mp3", ".mp3"), SongFile("a.mp3"));
    EXPECT_EQ(SongCache::LocalPath("a.mp3", ".mp3"), SongFile("a.mp3"));
    for (const char* bad : {"../a.mp3", "x/a.mp3", "..", ".mp3", ""})
        EXPECT_EQ(SongCache::LocalPath(bad, ".mp3"), "") << bad;
    // Retries 0 to 3 go to mirror 1, 4 to 6 to mirror 2 and 7 to 9 to mirror 3; 10 comes back to
    // mirror 1. The first mirror therefore gets four tries and the others three.
    const std::vector<std::pair<int, std::string>> mirrors = {{0, "1"}, {3, "1"}, {4, "2"}, {6, "2"},
                                                              {7, "3"}, {9, "3"}, {10, "1"}};
    for (auto& [retry, key] : mirrors) EXPECT_EQ(SongCache::MirrorKey(retry), key) << retry;
}

// ---------------------------------------------------------------- downloads

class DownloadTest : public SongsFixture {
protected:
    // The base SetUp runs first because the paths below use dir_. When a server can't be started
    // the tests are skipped with its message rather than failed.
    void SetUp() override {
        SongsFixture::SetUp();
        WriteBytes(dir_ / "www" / "songs" / "a.mp3", kMp3);
        WriteBytes(dir_ / "www" / "songs" / "a.bin", kBin);
        WriteBytes(dir_ / "www" / "songs" / "short.mp3", std::string(100, 's'));
        WriteBytes(dir_ / "www" / "songs" / "short.bin", kBin);
        std::string error = nginx_.Start(dir_ / "www", dir_ / "nginx");
        if (!error.empty()) GTEST_SKIP() << error;
        error = faults_.Start();
        if (!error.empty()) GTEST_SKIP() << error;
        cfg_ = &MakeConfig(nginx_.Url(""));
        // b.mp3 is in the catalogue but has no files on the server.
        GSetting::ListSong = {MakeSong("a.mp3", 1), MakeSong("short.mp3", 1), MakeSong("b.mp3", 1)};
        MakeDownloader();
    }
    std::string Good() const { return nginx_.Url("/songs/"); }

    testing_servers::NginxServer nginx_;
    testing_servers::FaultServer faults_;
    RemoteCfg* cfg_ = nullptr;
};

// The first PrepareData merely starts the work, which is why the downloader is busy until the
// frames are stepped. The second finds the files and finishes within the call.
TEST_F(DownloadTest, AMissingSongIsFetchedCachedAndThenUsedWithoutARequest) {
    SetMirrors(*cfg_, Good(), Good(), Good());
    Select("a.mp3");
    GSetting::ListSongOnline = {MakeSong("a.mp3", 2)};
    downloader_->PrepareData();
    EXPECT_TRUE(downloader_->songs().IsBusy());
    FinishPreparation();
    EXPECT_EQ(resourceDone, 1);
    EXPECT_TRUE(ReadBytes(SongFile("a.mp3")) == kMp3);
    EXPECT_TRUE(ReadBytes(SongFile("a.bin")) == kBin);
    EXPECT_EQ(GSetting::ListSong[0].Version, 2);  // the files now are the online version
    // The music file is fetched before the note file, so the last request kept is the one for
    // a.bin.
    EXPECT_EQ(downloader_->songs().downloadRequest->filePath(), SongFile("a.bin"));  // streamed, not held

    downloader_->PrepareData();  // from the cache: no request at all
    EXPECT_FALSE(downloader_->songs().IsBusy());
    EXPECT_EQ(engine::net::Http::activeCount(), 0u);
    EXPECT_EQ(resourceDone, 2);
}

TEST_F(DownloadTest, ANewerOnlineVersionReplacesTheCachedFiles) {
    SetMirrors(*cfg_, Good(), Good(), Good());
    // Different in length and content from the served file and long enough to count as music, so
    // the version alone decides whether it is replaced.
    WriteBytes(SongFile("a.mp3"), std::string(7000, 'o'));
    WriteBytes(SongFile("a.bin"), "old");
    Select("a.mp3");
    // Equal to the catalogue's version 1, so the old files are used at once.
    GSetting::ListSongOnline = {MakeSong("a.mp3", 1)};
    downloader_->PrepareData();
    EXPECT_FALSE(downloader_->songs().IsBusy());
    EXPECT_EQ(resourceDone, 1);

    GSetting::ListSongOnline = {MakeSong("a.mp3", 5)};
    downloader_->PrepareData();
    // Read straight after PrepareData, before any frame is stepped: the deletion happens inside
    // the call.
    EXPECT_FALSE(fs::exists(SongFile("a.bin")));  // both deleted before the fetch
    FinishPreparation();
    EXPECT_EQ(resourceDone, 2);
    EXPECT_TRUE(ReadBytes(SongFile("a.mp3")) == kMp3);
    EXPECT_EQ(GSetting::ListSong[0].Version, 5);
}

// Four failures use up mirror 1, and the fifth try takes both files from mirror 2. Success is
// logged once per attempt, not per file, and sets the retry count back to 0.
TEST_F(DownloadTest, MirrorOneFailingTheFifthAttemptSucceedsFromMirrorTwo) {
    SetMirrors(*cfg_, faults_.Url("/status/500/"), Good(), faults_.Url("/status/404/"));
    Select("a.mp3");
    engine::LogCapture log;
    downloader_->PrepareData();
    FinishPreparation();
    EXPECT_EQ(log.Count("Download Failed"), 4);
    EXPECT_EQ(log.Count("Download Okie"), 1);
    EXPECT_TRUE(log.Contains("retryTime: 4 " + Good() + "a.mp3"));  // attempt 4 already names mirror 2
    EXPECT_EQ(resourceDone, 1);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(downloader_->songs().retryTime, 0);
    EXPECT_TRUE(ReadBytes(SongFile("a.mp3")) == kMp3);
}

// Four tries on mirror 1, three on mirror 2 and two on mirror 3 make nine, after which the player
// gets a single notice however the failures came about.
TEST_F(DownloadTest, NineFailuresGiveOneDownloadErrorAndNothingCached) {
    struct Case {
        const char* what;
        std::string base;
    };
    const std::vector<Case> cases = {
        {"404", faults_.Url("/status/404/")},
        {"500", faults_.Url("/status/500/")},
        {"cut-off replies", faults_.Url("/cut/7000/")},
        {"refused port", "http://127.0.0.1:" + std::to_string(testing_servers::UnusedPort()) + "/"},
    };
    for (const Case& c : cases) {
        notices.clear();
        failures.clear();
        // All three mirrors share the fault, so no later attempt can rescue the song.
        SetMirrors(*cfg_, c.base, c.base, c.base);
        Select("a.mp3");
        engine::LogCapture log;
        downloader_->PrepareData();
        FinishPreparation();
        EXPECT_EQ(log.Count("Download Failed"), 9) << c.what;
        EXPECT_EQ(notices, std::vector<std::string>{"DOWNLOAD_ERROR"}) << c.what;
        EXPECT_EQ(failures, std::vector<std::string>{"a.mp3 download_error 9"}) << c.what;
        // Back at 0, which also lets the next case begin again with mirror 1.
        EXPECT_EQ(downloader_->songs().retryTime, 0) << c.what;
        EXPECT_FALSE(fs::exists(SongFile("a.mp3"))) << c.what;
        EXPECT_FALSE(SongCache::FilesPresent("a.mp3")) << c.what;
        EXPECT_EQ(resourceDone, 0) << c.what;
        EXPECT_EQ(downloader_->GetProgress(), 0.0f) << c.what << ": the bar does not show a failure as full";
    }
}

TEST_F(DownloadTest, AStallFailsTheAttemptWithinThreeTicksAndCancelsTheRequest) {
    struct Case {
        const char* what;
        std::string base;
        int minFrames, maxFrames;
    };
    // Ticks come once a second (50 frames, on the stepped clock here). A server that never
    // answers shows no progress from the first tick on; one that sends half its reply and goes
    // quiet shows progress at the first tick, then three ticks without.
    engine::net::NetClock::Use(&steppedNetClock_);
    // Three ticks of 50 frames make 150 for the silent server. The half reply counts as progress
    // at the first tick, so it takes four ticks, or 200 frames. The ranges leave a few frames of
    // slack around these.
    const std::vector<Case> cases = {
        {"silent", faults_.Url("/silent/"), 149, 156},
        {"half a reply", faults_.Url("/stall/3000/"), 199, 206},
    };
    for (const Case& c : cases) {
        resourceDone = 0;
        // The first case ends with a.mp3 cached, and the second would otherwise find it and send
        // no request.
        fs::remove_all(dir_ / "data" / "Songs");
        SetMirrors(*cfg_, c.base, Good(), Good());
        Select("a.mp3");
        downloader_->PrepareData();
        // Keeps hold of the first request, because the downloader moves on to new ones after the
        // stall.
        auto stalled = downloader_->songs().downloadRequest;
        ASSERT_TRUE(stalled);
        int frames = StepUntil([&] { return stalled->done(); });
        // Cancelled shows that the watchdog ended the request, not the server or the connection.
        EXPECT_EQ(stalled->errorKind(), engine::net::HttpError::Cancelled) << c.what;
        EXPECT_GE(frames, c.minFrames) << c.what;
        EXPECT_LE(frames, c.maxFrames) << c.what;
        FinishPreparation();
        EXPECT_EQ(resourceDone, 1) << c.what;  // the attempts went on; mirror 2 served the song
        EXPECT_TRUE(ReadBytes(SongFile("a.mp3")) == kMp3) << c.what;
    }
}

// The transfer itself succeeds, but 100 bytes are below the 5,120 minimum. The attempt is counted
// as failed and repeated like a network error, up to all nine.
TEST_F(DownloadTest, ATooShortMusicFileIsAFailedAttempt) {
    SetMirrors(*cfg_, Good(), Good(), Good());
    Select("short.mp3");
    engine::LogCapture log;
    downloader_->PrepareData();
    FinishPreparation();
    EXPECT_EQ(log.Count("Download Failed"), 9);
    EXPECT_EQ(notices, std::vector<std::string>{"DOWNLOAD_ERROR"});
    EXPECT_FALSE(SongCache::FilesPresent("short.mp3"));
}

TEST_F(DownloadTest, AWriteFailureShowsDiskFullOnceLeavesNoFileAndDoesNotRetry) {
    SetMirrors(*cfg_, Good(), Good(), Good());
    Select("a.mp3");
    engine::LogCapture log;
    // A file-size limit below both files makes the disk "full" for this process only.
    signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write beyond the limit returns an error to the program; by default
    // the signal would end the test process.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Below the 300 bytes of the note file and the 6000 of the music file. Just the soft limit is
    // lowered, so the old value can be restored without special rights.
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    downloader_->PrepareData();
    FinishPreparation();
    // Restored before the checks, so other files the process writes are not cut off at 200 bytes.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(notices, std::vector<std::string>{"DISK_FULL"});
    EXPECT_EQ(log.Count("Disk Full"), 1);
    // A full disk is not counted as a failed attempt: another mirror could not help, so the work
    // ends with the first one.
    EXPECT_EQ(log.Count("Download Failed"), 0);
    EXPECT_TRUE(log.Contains("Cannot write"));
    EXPECT_TRUE(fs::is_empty(dir_ / "data" / "Songs"));  // no part of a file, under any name
    EXPECT_EQ(resourceDone, 0);
}

TEST_F(DownloadTest, ASelectionOutsideTheCatalogueIsADownloadErrorNotAnotherSong) {
    Select("missing.mp3");
    downloader_->PrepareData();
    EXPECT_EQ(notices, std::vector<std::string>{"DOWNLOAD_ERROR"});
    EXPECT_FALSE(downloader_->songs().IsBusy());
    // The catalogue has three songs, so index 7 is outside it. It adds a second notice instead of
    // reading past the end.
    downloader_->songs().DownloadData(7);
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(DownloadTest, ThePackagedFirstSongIsUsedOnlyWhenNoNewerVersionIsOnline) {
    // Mirrors that refuse: only the packaged copy can make the first attempt succeed.
    std::string refused = "http://127.0.0.1:" + std::to_string(testing_servers::UnusedPort()) + "/";
    SetMirrors(*cfg_, refused, Good(), Good());
    // The packaged files differ from the served ones in length and content, so the checks can tell
    // which source was used.
    WriteBytes(dir_ / "assets" / "Songs" / "a.mp3", std::string(8000, 'p'));
    WriteBytes(dir_ / "assets" / "Songs" / "a.bin", "packaged");
    GSetting::FirstSong = "a.mp3";
    Select("a.mp3");
    engine::LogCapture log;
    downloader_->PrepareData();
    FinishPreparation();
    EXPECT_EQ(log.Count("Download Failed"), 0);
    EXPECT_EQ(ReadBytes(SongFile("a.bin")), "packaged");

    // The built-in catalogue has no such song (version 0): version 3 online is newer.
    GSetting::ListSongOnline = {MakeSong("a.mp3", 3)};
    log.Clear();
    downloader_->PrepareData();
    FinishPreparation();
    // A newer version online rules out the packaged copy, so the four tries on the refusing mirror
    // 1 now fail as they would for any other song.
    EXPECT_EQ(log.Count("Download Failed"), 4);  // mirror 1 refused, then mirror 2
    EXPECT_TRUE(ReadBytes(SongFile("a.bin")) == kBin);
    EXPECT_EQ(GSetting::ListSong[0].Version, 3);
}

// A reply larger than a song file can be is refused before its bytes come; the attempt fails
// and the next mirror serves the song.
TEST_F(DownloadTest, AnOversizeReplyIsRefusedAndTheNextMirrorServesTheSong) {
    fs::create_directories(dir_ / "www" / "big");
    for (const char* name : {"a.mp3", "a.bin"}) {
        std::ofstream(dir_ / "www" / "big" / name).close();
        // 300 shifted left by 20 is 314,572,800 bytes, more than SongCache::kMaxFileBytes allows.
        fs::resize_file(dir_ / "www" / "big" / name, 300ull << 20);  // sparse: no disk used
    }
    SetMirrors(*cfg_, nginx_.Url("/big/"), Good(), Good());
    Select("a.mp3");
    engine::LogCapture log;
    downloader_->PrepareData();
    FinishPreparation();
    // Once for each of mirror 1's four tries. The message names a.mp3 because the music file is
    // asked for first.
    EXPECT_EQ(log.Count("Reply larger than " + std::to_string(SongCache::kMaxFileBytes) +
                        " bytes: " + nginx_.Url("/big/a.mp3")),
              4);
    EXPECT_EQ(log.Count("Download Okie"), 1);
    EXPECT_EQ(resourceDone, 1);
    EXPECT_TRUE(ReadBytes(SongFile("a.mp3")) == kMp3);
    EXPECT_EQ(fs::file_size(SongFile("a.mp3")), kMp3.size());
    // Lists the whole folder, so a leftover partial file would show up under whatever name it has.
    // The order of a directory listing is unspecified, hence the sort.
    std::vector<std::string> cached;
    for (const auto& e : fs::directory_iterator(dir_ / "data" / "Songs"))
        cached.push_back(e.path().filename());
    std::sort(cached.begin(), cached.end());
    EXPECT_EQ(cached, (std::vector<std::string>{"a.bin", "a.mp3"}));
}

// A healthy server that sends a piece every 40 ms while the test steps 0.3 s of game time a
// frame: many game seconds pass between pieces, but the watchdog times the real clock, so no
// attempt is failed.
TEST_F(DownloadTest, ASlowButSteadyServerIsNotStalledByAFastGameClock) {
    // 5200 bytes are just over the minimum for a music file, so the slow reply is accepted once it
    // is complete.
    SetMirrors(*cfg_, faults_.Url("/slow/5200/40/"), Good(), Good());
    Select("a.mp3");
    engine::LogCapture log;
    downloader_->PrepareData();
    // Allows up to 20000 frames of 0.3 s each. At that pace three seconds of game time pass in ten
    // frames, which would trip a watchdog that counted game time.
    FinishPreparation(20000, 0.3);
    EXPECT_EQ(log.Count("Download stalled"), 0);
    EXPECT_EQ(log.Count("Download Failed"), 0);
    EXPECT_EQ(resourceDone, 1);
    EXPECT_EQ(fs::file_size(SongFile("a.mp3")), 5200u);
    EXPECT_EQ(fs::file_size(SongFile("a.bin")), 5200u);
}

}  // namespace
}  // namespace songs_test
