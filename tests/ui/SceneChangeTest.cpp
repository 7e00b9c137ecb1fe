/*
 * Follows a scene change from LoadLevel to LoadLevelDone. A curtain fades in over half a second,
 * the scene loads beneath it, and the curtain stays until LoadLevelDone fades it out. Home uses
 * the black curtain; the game uses the tutorial curtain with a progress bar and may first wait for
 * song files until LoadResourceDone is called. The tests count loads through homeLoads and
 * gameLoads, and also check that error notices and song services reach the interface service
 * through their links.
 */
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "UiFixture.h"
#include "data/AchievementData.h"
#include "data/LocalizationManager.h"
#include "data/PlayerDataHooks.h"
#include "engine/core/GameObject.h"
#include "game/Wiring.h"
#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "net/TestServers.h"
#include "run/RunLinks.h"
#include "songs/FileDownloader.h"
#include "songs/SongsHooks.h"
#include "ui/NoticeMessage.h"

namespace uitest {
namespace {

using SceneChange = UiFixture;

TEST_F(SceneChange, LoadLevelDoneBeforeAnyCurtainDoesNothing) {
    ui->LoadLevelDone();
    // 40 frames are 0.8 s, longer than a fade, so a curtain that came up late would still be
    // noticed.
    Steps(40);
    EXPECT_FALSE(ui->BlackBackground->gameObject().activeSelf());
    EXPECT_FALSE(ui->TutorialBackground->gameObject().activeSelf());
}

TEST_F(SceneChange, HomeFadesInForHalfASecondLoadsThenFadesOutOnLoadLevelDone) {
    ui->LoadLevel("1.Home");
    EXPECT_TRUE(ui->BlackBackground->gameObject().activeSelf());
    EXPECT_LT(ui->BlackBackground->color.a, 0.1f);
    // 0.24 s of 0.5 s puts the alpha near 0.48; the range 0.3 to 0.7 leaves room for a few frames'
    // difference.
    Steps(12);  // 0.24 s
    EXPECT_GT(ui->BlackBackground->color.a, 0.3f);
    EXPECT_LT(ui->BlackBackground->color.a, 0.7f);
    EXPECT_EQ(homeLoads, 0);
    Steps(14);  // past 0.5 s
    EXPECT_FLOAT_EQ(ui->BlackBackground->color.a, 1);
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(world.activeSceneName(), "1.Home");
    EXPECT_TRUE(ui->BlackBackground->gameObject().activeSelf())
        << "stays up until the scene says it is ready";
    ASSERT_TRUE(UISupport::Instance) << "the service survives the load";

    ui->LoadLevelDone();
    Steps(12);
    EXPECT_GT(ui->BlackBackground->color.a, 0.3f);
    EXPECT_LT(ui->BlackBackground->color.a, 0.7f);
    Steps(14);
    EXPECT_FLOAT_EQ(ui->BlackBackground->color.a, 0);
    EXPECT_FALSE(ui->BlackBackground->gameObject().activeSelf());
}

// A song whose files must be fetched: the downloader asks a server that sends half of the
// announced bytes and then goes quiet.
class SongDownload : public SceneChange {
protected:
    void SetUp() override {
        SceneChange::SetUp();
        const std::string error = server.Start();
        // Skipping here still runs TearDown, which therefore has to cope with a setup that stopped
        // halfway.
        if (!error.empty()) GTEST_SKIP() << error;
        // The process id keeps test runs that go on at the same time apart. Clearing the directory
        // first removes files left under the same id, which could pass for a finished download.
        dir = std::filesystem::temp_directory_path() / ("ui_download_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        oldData = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir.string());
        RemoteCfg& cfg = RemoteCfg::Create();
        const std::string mirror = server.Url("/stall/1000/");
        // Builds a JSON object whose keys 1, 2 and 3 all name the same stalling server, so the
        // download stalls whichever entry is used.
        cfg.RemoteDict[RemoteKey::SongPath] =
            std::string(R"({"1":")" + mirror + R"(","2":")" + mirror + R"(","3":")" + mirror + R"("})");
        Song song;
        song.Path = song.Name = "far.mp3";
        GSetting::ListSong = {song};
        GSetting::SelectedId = 0;
        GSetting::SelectedPath = song.Path;
        downloader = &FileDownloader::Create();
        Step();
    }
    void TearDown() override {
        GSetting::ListSong.clear();
        GSetting::SelectedPath.clear();
        // Empty when SetUp skipped before storing the old path; setting it then would replace the
        // real path with nothing.
        if (!oldData.empty()) engine::Application::SetPersistentDataPath(oldData);
        std::filesystem::remove_all(dir);
        SceneChange::TearDown();
    }
    // Frames until the first half of the file has arrived, waiting for the network in between.
    void UntilHalfArrived() {
        // The network runs on real time, not on game frames, so the limit is taken from the steady
        // clock. If it expires, the caller's check of the progress fails instead of the loop
        // hanging.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (downloader->GetProgress() < 0.4f && std::chrono::steady_clock::now() < end) {
            engine::net::Http::WaitForActivity(5);
            // A frame of 1 ms lets the downloader take in data while game time hardly moves.
            world.Frame(0.001);
        }
    }

    testing_servers::FaultServer server;
    std::filesystem::path dir;
    std::string oldData;
    FileDownloader* downloader = nullptr;
};

TEST_F(SongDownload, GameWaitsForTheSongFilesWithTheBarFollowingTheDownload) {
    engine::LogCapture log;
    // Switched on first, so that finding it hidden below is the work of LoadLevel.
    ui->header->gameObject().SetActive(true);
    ui->LoadLevel("2.Game");
    EXPECT_TRUE(ui->TutorialBackground->gameObject().activeSelf());
    EXPECT_FALSE(ui->header->gameObject().activeSelf());
    // 26 frames are 0.52 s, just past the fade-in, when the wait for the song begins.
    Steps(26);
    EXPECT_TRUE(log.Contains("Download Song Index = 0")) << "the downloader was asked for the song";
    EXPECT_TRUE(ui->isLoadingResource);
    EXPECT_TRUE(ui->LbDownloading->activeSelf());
    EXPECT_FALSE(ui->LbLoading->activeSelf());
    EXPECT_FLOAT_EQ(ui->LoadingFill->fillAmount, 0);
    // The pin follows the bar as x = fill * 710 - 355: an empty bar gives -355, half gives 0 and a
    // full one 355.
    EXPECT_NEAR(ui->LoadingPin->transform().localPosition().x, -355, 1e-3);
    UntilHalfArrived();
    // Read before the Step that copies it to the bar. The two can be compared exactly because the
    // server has gone quiet and no more bytes change the progress in between.
    const float half = downloader->GetProgress();
    ASSERT_NEAR(half, 0.5f, 0.01f);
    Step();
    EXPECT_FLOAT_EQ(ui->LoadingFill->fillAmount, half) << "the bar follows the download";
    EXPECT_NEAR(ui->LoadingPin->transform().localPosition().x, half * 710 - 355, 1e-3);
    EXPECT_EQ(gameLoads, 0);
    // Called by hand because the stalled download never completes; this is what releases the
    // waiting load.
    ui->LoadResourceDone();
    Step();
    EXPECT_EQ(gameLoads, 1);
    EXPECT_FALSE(ui->isLoadingResource);
    EXPECT_TRUE(ui->LbLoading->activeSelf());
    EXPECT_FALSE(ui->LbDownloading->activeSelf());
    EXPECT_FLOAT_EQ(ui->LoadingFill->fillAmount, 1);
    EXPECT_TRUE(ui->TutorialBackground->gameObject().activeSelf()) << "the road is built under the curtain";
    ui->LoadLevelDone();
    Steps(26);
    EXPECT_FALSE(ui->TutorialBackground->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ui->LoadingBg->color.a, 0);
}

TEST_F(SceneChange, WithoutASongDownloaderTheGameLoadsRightAfterTheFadeIn) {
    engine::LogCapture log;
    ui->LoadLevel("2.Game");
    Steps(27);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_TRUE(log.Contains("CheckResource: no song downloader, loading at once"));
    EXPECT_FLOAT_EQ(ui->LoadingFill->fillAmount, 1);
    EXPECT_TRUE(ui->LbLoading->activeSelf());
}

TEST_F(SceneChange, ErrorNoticesOverTheCurtainReturnHomeWhenClosed) {
    struct Case {
        const char* key;  // the notice the run reports by name; empty: any other notice
        const char* text;
        bool goesHome;
    };
    // The three named errors lead home once their notice is closed. The last case has only a text
    // and no key, and closing it leaves the player under the curtain.
    const Case cases[] = {{"DOWNLOAD_ERROR", "Download failed.", true},
                          {"DISK_FULL", "No space left.", true},
                          {"READ_ERROR", "Cannot read.", true},
                          {"", "Anything else", false}};
    ConnectRunLinks();  // the run reaches the interface service as in the game
    auto& lang = engine::GameObject::Create("Lang").AddComponent<LocalizationManager>();
    // The table must outlive the scene loads in the loop, or later notices would have no texts to
    // look up.
    engine::DontDestroyOnLoad(lang.gameObject());
    lang.Build(
        "Key,English\nDOWNLOAD_ERROR,Download failed.\nDISK_FULL,No space left.\nREAD_ERROR,Cannot read.\n",
        "English");
    for (const Case& c : cases) {
        homeLoads = 0;
        ui->LoadLevel("2.Game");
        Steps(30);  // the run's scene is loaded under the curtain
        if (*c.key)
            RunServices::ShowPopup(c.key);
        else
            ui->ShowNoticeMessage(c.text);
        Steps(1);
        ASSERT_EQ(PopupCount(), 1u) << c.text;
        EXPECT_TRUE(ui->TutorialBackground->gameObject().activeSelf()) << c.text << ": curtain stays up";
        Steps(20);
        // The button lies 210 below the canvas centre, at (540, 750).
        Tap(540, 960 - 210);  // the notice's close button
        Steps(30);
        EXPECT_EQ(PopupCount(), 0u) << c.text;
        EXPECT_EQ(homeLoads, c.goesHome ? 1 : 0) << c.text;
        EXPECT_EQ(ui->TutorialBackground->gameObject().activeSelf(), !c.goesHome) << c.text;
        // Nothing calls LoadLevelDone in this loop, so both curtains are taken down by hand for
        // the next case.
        ui->TutorialBackground->gameObject().SetActive(false);
        ui->BlackBackground->gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(SceneChange, SongServicesReachTheServiceThroughTheirLinks) {
    ConnectDataLinks();
    SongsHooks::Notice("DOWNLOAD_ERROR");
    EXPECT_EQ(PopupCount(), 1u);
    // Marks a load as waiting for its files, the state that loadResourceDone is meant to end.
    ui->isLoadingResource = true;
    SongsHooks::slots().loadResourceDone();
    Step();
    EXPECT_FALSE(ui->isLoadingResource);
    EXPECT_EQ(gameLoads, 1);
    // The slots are shared beyond this test, so the links are emptied to keep later tests from
    // calling through them.
    SongsHooks::slots() = {};
    PlayerDataHooks::slots() = {};
    AchievementData::hooks() = {};
}

}  // namespace
}  // namespace uitest
