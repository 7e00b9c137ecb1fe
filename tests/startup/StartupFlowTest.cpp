// Whole start-ups on a stepped clock with a temporary player folder.
#include <gtest/gtest.h>
#include "ui/UISupport.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <set>

#include "data/AchievementData.h"
#include "data/Balance.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GameSetup.h"
#include "run/FlatEffect.h"
#include "ui/NoticeMessage.h"

namespace {

// Runs whole launches of the game against one folder per test. Launches within a test share that
// folder, so each one finds the save left by the one before it, and the folder is emptied before
// and after the test.
class StartupFlow : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running at the same time from sharing a save.
        dir_ = std::filesystem::temp_directory_path() /
               ("startup-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // One launch: runs until a scene other than the loading scene is loaded, or 30 s.
    struct Launch {
        std::string scene;
        // Times in seconds since the launch began; -1 means the event was not seen.
        double skipAt = -1, bookkeepingAt = -1, sceneAt = -1;
        bool headerOverLoading = false;  // the header bar showed in a frame of the loading scene
        int diskFullNotices = 0;
        std::vector<std::string> log;
    };
    // Steps one engine frame by frame, noting when marked log lines and scene changes appear. The
    // string now sets the date and time the launch believes in. The callback beforeEnd runs while
    // the engine is still alive, the last moment at which PlayerData and the other live objects
    // can be read.
    Launch Run(const std::string& now = "", std::function<void()> beforeEnd = nullptr) {
        engine::EngineOptions o;
        o.headless = true;
        o.fps = 50;
        o.dataDir = dir_.string();
        o.now = now;
        Launch out;
        // Created before the engine and destroyed after it, so lines logged during start and
        // shutdown are captured as well.
        engine::LogCapture log;
        // Holds distinct notice objects, so one notice visible for many frames counts once. The
        // pointers serve as identities and are not followed later.
        std::set<const NoticeMessage*> diskFull;
        {
            engine::Engine game(o);
            RegisterGame();
            game.world().LoadSceneNow("0.Loading");
            while (engine::Time::realtimeSinceStartup() < 30 && out.scene.empty()) {
                // Lines from this index on were logged by the coming step, so they get that step's
                // time. At 50 frames a second the times are exact to 0.02 s.
                size_t before = log.lines().size();
                game.Step();
                for (size_t i = before; i < log.lines().size(); ++i) {
                    const std::string& l = log.lines()[i];
                    double t = engine::Time::realtimeAsDouble();
                    if (l == "Skip Load Remote Config!") out.skipAt = t;
                    if (l == "Load Login Day") out.bookkeepingAt = t;
                    // The prefix is seven characters long, so "scene: 1.Home" yields "1.Home". The
                    // loading scene is skipped because setting scene ends the loop.
                    if (l.rfind("scene: ", 0) == 0 && l != "scene: 0.Loading") {
                        out.scene = l.substr(7);
                        out.sceneAt = t;
                    }
                }
                for (const NoticeMessage* n : engine::FindObjectsOfType<NoticeMessage>())
                    if (n->lbMessage && n->lbMessage->text == LocalizationManager::GetString("DISK_FULL"))
                        diskFull.insert(n);
                auto* ui = UISupport::Instance.get();
                // The interface and its header may not exist yet in early frames, hence the null
                // checks before asking whether the header is visible.
                if (out.scene.empty() && ui && ui->header && ui->header->gameObject().activeInHierarchy())
                    out.headerOverLoading = true;
            }
            if (beforeEnd) beforeEnd();
        }
        out.log = log.lines();
        out.diskFullNotices = static_cast<int>(diskFull.size());
        return out;
    }
    std::filesystem::path dir_;
};

// Three launches on one save: a fresh one that opens the first song, one later on the same day,
// and one on the next day. Login days must read 1 after the second and 2 after the third.
TEST_F(StartupFlow, FreshSaveGoesToTheTutorialRunAndASecondLaunchGoesHome) {
    std::string firstSong;
    int songStarts = -1, version = -1;
    bool unlocked = false;
    auto first = Run("2027-03-01T09:00:00", [&] {
        // Values are copied out here because these objects belong to the running game, which is
        // gone once Run returns.
        firstSong = GSetting::SelectedPath;
        songStarts = AchievementData::GetInt(AchievementType::SONG_START);
        version = engine::PlayerPrefs::GetInt("PlayerDataVersion");
        auto& levels = PlayerData::Instance->UnlockedLevel;
        unlocked = std::find(levels.begin(), levels.end(), firstSong) != levels.end();
        EXPECT_EQ(PlayerData::Instance->Gold, 150);
        EXPECT_EQ(PlayerData::Instance->Live, 15);
    });
    EXPECT_EQ(first.scene, "2.Game");
    EXPECT_FALSE(first.headerOverLoading);
    // The tolerance is one 0.02 s frame plus a little for rounding.
    EXPECT_NEAR(first.skipAt, 10.0, 0.021) << "the configuration wait runs its full 10 s";
    EXPECT_GT(first.bookkeepingAt, first.skipAt);
    // 3.8 s of logo, then the scene change behind the curtain's 0.5 s fade.
    EXPECT_NEAR(first.sceneAt - first.bookkeepingAt, 3.8 + 0.5, 0.05);
    EXPECT_FALSE(firstSong.empty());
    EXPECT_EQ(firstSong, GSetting::FirstSong);
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(songStarts, 1);
    EXPECT_EQ(version, 3);

    int loginDays = -1;
    auto second =
        Run("2027-03-01T18:00:00", [&] { loginDays = AchievementData::GetInt(AchievementType::LOGIN_DAY); });
    EXPECT_EQ(second.scene, "1.Home");
    EXPECT_FALSE(second.headerOverLoading);
    EXPECT_EQ(loginDays, 1) << "same calendar day: no new login day";

    bool challengeShown = false;
    auto third = Run("2027-03-02T08:00:00", [&] {
        loginDays = AchievementData::GetInt(AchievementType::LOGIN_DAY);
        challengeShown = GSetting::IsShowChallengeFirstLoginDay;
    });
    EXPECT_EQ(third.scene, "1.Home");
    EXPECT_EQ(loginDays, 2);
    EXPECT_TRUE(challengeShown);
    int bookkeeping = 0;
    // The login bookkeeping must run exactly once in a launch, so its log line is counted and not
    // merely looked for.
    for (auto& l : third.log) bookkeeping += l == "Load Login Day";
    EXPECT_EQ(bookkeeping, 1);
}

TEST_F(StartupFlow, TheInterfaceReadsAndWritesTheSave) {
    Run("2027-03-01T09:00:00", [] {
        // A failed ASSERT inside a lambda leaves the lambda and not the test, which here still
        // keeps the lines below from following a null pointer.
        ASSERT_TRUE(PlayerData::Instance);
        ASSERT_TRUE(UISupport::Instance);
        UISupport::Instance->ShowCurrency();
        ASSERT_TRUE(UISupport::Instance->lbGold);
        EXPECT_EQ(UISupport::Instance->lbGold->text, "150");
        EXPECT_EQ(balance::Text(Currency::LIVE).substr(0, 3), "15/");
        // One call has to change both the live field and the stored preference, and the next two
        // checks look at each separately.
        PlayerData::Instance->SetIntValue("PlayerGold", 175);
        EXPECT_EQ(PlayerData::Instance->Gold, 175);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerGold"), 175);
        UISupport::Instance->ShowCurrency();
        EXPECT_EQ(UISupport::Instance->lbGold->text, "175");
    });
}

TEST_F(StartupFlow, AnUnreadableValueCostsOnlyItself) {
    // This launch creates the save that is edited below, so the next one is not a first start.
    Run("2027-03-01T09:00:00");
    {
        // The preferences are opened directly between two launches and closed again, so that the
        // next engine opens the file with these values in it.
        engine::PlayerPrefs::Open((dir_ / "prefs.db").string());
        engine::PlayerPrefs::SetInt("PlayerGold", 4242);
        // The word half stands where the other entries are numbers, which makes this single value
        // unreadable; the gold stored beside it must survive.
        engine::PlayerPrefs::SetString("SongScore", "first.mp3,half,2,900");
        engine::PlayerPrefs::Close();
    }
    int gold = -1;
    auto again = Run("2027-03-01T10:00:00", [&] { gold = PlayerData::Instance->Gold; });
    EXPECT_EQ(again.scene, "1.Home") << "the save is still the player's: no tutorial";
    EXPECT_EQ(gold, 4242);
    EXPECT_EQ(std::count_if(
                  again.log.begin(), again.log.end(),
                  [](const std::string& l) { return l.rfind("Unreadable save value SongScore", 0) == 0; }),
              1);
    bool kept = false;
    for (auto& entry : std::filesystem::directory_iterator(dir_))
        kept = kept || entry.path().filename().string().rfind("prefs.db.broken-", 0) == 0;
    EXPECT_TRUE(kept) << "the save as found is kept beside it";
}

// A full disk (no file may grow): the existing save is played from memory, the notice shows
// once, and nothing the launch did reaches the file.
TEST_F(StartupFlow, AFullDiskPlaysOnWithTheSaveAndSaysSoOnce) {
    Run("2027-03-01T09:00:00");
    const std::string file = (dir_ / "prefs.db").string();
    {
        engine::PlayerPrefs::Open(file);
        engine::PlayerPrefs::SetInt("PlayerGold", 4242);
        engine::PlayerPrefs::Close();
    }
    // Taken before the restricted launch, to be compared byte by byte once it has ended.
    const std::string bytes = engine::ReadFile(file).value_or("");
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    // The file size limit applies to the whole process, so the launch runs in a child and the
    // parent can go on writing files.
    pid_t pid = fork();
    if (pid == 0) {
        // By default this signal ends the process when a write exceeds the limit. Ignored, it lets
        // the write fail with an error that the program can handle, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit full{};
        getrlimit(RLIMIT_FSIZE, &full);
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
        int gold = -1;
        auto launch = Run("2027-03-01T10:00:00", [&] { gold = PlayerData::Instance->Gold; });
        // Test failures recorded in the child do not reach the parent, so the exit code tells
        // which condition failed: 10 the scene, 11 the gold, 12 the number of notices. Calling
        // _exit also keeps the child from running on into the remaining tests.
        if (launch.scene != "1.Home") _exit(10);
        if (gold != 4242) _exit(11);
        if (launch.diskFullNotices != 1) _exit(12);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Not true if a signal ended the child, in which case there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(engine::ReadFile(file).value_or(""), bytes);
}

TEST_F(StartupFlow, DownloadedCatalogueWithABadRowLeavesTheBuiltInOneInForce) {
    Run("2027-03-01T09:00:00");
    // The row breaks off after five columns and its price is not a number, so the catalogue cannot
    // be taken.
    std::string bad = std::string(kSongListHeader) + "\n1,first.mp3,Broken,notaprice,GOLD\n";
    ASSERT_TRUE(engine::WriteFileAtomically((dir_ / "songconfig.csv").string(), bad));
    size_t songs = 0;
    auto again = Run("2027-03-01T10:00:00", [&] { songs = GSetting::ListSong.size(); });
    EXPECT_EQ(again.scene, "1.Home");
    EXPECT_GT(songs, 1u);
    // A file that cannot be read falls back to bad and fails the check, so the file must both
    // exist and have changed.
    EXPECT_NE(engine::ReadFile((dir_ / "songconfig.csv").string()).value_or(bad), bad);
}

}  // namespace
