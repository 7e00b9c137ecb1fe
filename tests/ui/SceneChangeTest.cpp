#include "UiFixture.h"
#include "data/AchievementData.h"
#include "data/LocalizationManager.h"
#include "data/PlayerDataHooks.h"
#include "engine/core/GameObject.h"
#include "game/Wiring.h"
#include "songs/SongsHooks.h"
#include "ui/NoticeMessage.h"

namespace uitest {
namespace {

using SceneChange = UiFixture;

TEST_F(SceneChange, LoadLevelDoneBeforeAnyCurtainDoesNothing) {
    ui->LoadLevelDone();
    Steps(40);
    EXPECT_FALSE(ui->BlackBackground->gameObject().activeSelf());
    EXPECT_FALSE(ui->TutorialBackground->gameObject().activeSelf());
}

TEST_F(SceneChange, HomeFadesInForHalfASecondLoadsThenFadesOutOnLoadLevelDone) {
    ui->LoadLevel("1.Home");
    EXPECT_TRUE(ui->BlackBackground->gameObject().activeSelf());
    EXPECT_LT(ui->BlackBackground->color.a, 0.1f);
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

TEST_F(SceneChange, GameWaitsForTheSongFilesWithTheBarFollowingTheDownload) {
    float progress = 0;
    int prepared = 0;
    UILinks::slots().prepareData = [&prepared] { ++prepared; };
    UILinks::slots().downloadProgress = [&progress] { return progress; };
    ui->header->gameObject().SetActive(true);
    ui->LoadLevel("2.Game");
    EXPECT_TRUE(ui->TutorialBackground->gameObject().activeSelf());
    EXPECT_FALSE(ui->header->gameObject().activeSelf());
    Steps(26);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(ui->isLoadingResource);
    EXPECT_TRUE(ui->LbDownloading->activeSelf());
    EXPECT_FALSE(ui->LbLoading->activeSelf());
    struct Point {
        float progress, pinX;
    };
    for (Point p : {Point{0, -355}, Point{0.5f, 0}, Point{1, 355}}) {
        progress = p.progress;
        Step();
        EXPECT_FLOAT_EQ(ui->LoadingFill->fillAmount, p.progress);
        EXPECT_NEAR(ui->LoadingPin->transform().localPosition().x, p.pinX, 1e-3);
    }
    EXPECT_EQ(gameLoads, 0);
    ui->LoadResourceDone();
    Step();
    EXPECT_EQ(gameLoads, 1);
    EXPECT_FALSE(ui->isLoadingResource);
    EXPECT_TRUE(ui->LbLoading->activeSelf());
    EXPECT_FALSE(ui->LbDownloading->activeSelf());
    EXPECT_TRUE(ui->TutorialBackground->gameObject().activeSelf()) << "the road is built under the curtain";
    ui->LoadLevelDone();
    Steps(26);
    EXPECT_FALSE(ui->TutorialBackground->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ui->LoadingBg->color.a, 0);
}

TEST_F(SceneChange, CachedSongLoadsRightAfterTheFadeIn) {
    UILinks::slots().prepareData = [this] { ui->LoadResourceDone(); };
    ui->LoadLevel("2.Game");
    Steps(27);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_FLOAT_EQ(ui->LoadingFill->fillAmount, 1);
    EXPECT_TRUE(ui->LbLoading->activeSelf());
}

TEST_F(SceneChange, ErrorNoticesOverTheCurtainReturnHomeWhenClosed) {
    struct Case {
        const char* text;
        bool goesHome;
    };
    const Case cases[] = {{"Download failed.", true},
                          {"No space left.", true},
                          {"Cannot read.", true},
                          {"Anything else", false}};
    auto& lang = engine::GameObject::Create("Lang").AddComponent<LocalizationManager>();
    engine::DontDestroyOnLoad(lang.gameObject());
    lang.Build(
        "Key,English\nDOWNLOAD_ERROR,Download failed.\nDISK_FULL,No space left.\nREAD_ERROR,Cannot read.\n",
        "English");
    for (const Case& c : cases) {
        UILinks::slots().prepareData = [this, &c] { ui->ShowNoticeMessage(std::string(c.text)); };
        homeLoads = 0;
        ui->LoadLevel("2.Game");
        Steps(30);
        ASSERT_EQ(PopupCount(), 1u) << c.text;
        EXPECT_TRUE(ui->TutorialBackground->gameObject().activeSelf()) << c.text << ": curtain stays up";
        Steps(20);
        Tap(540, 960 - 210);  // the notice's close button
        Steps(30);
        EXPECT_EQ(PopupCount(), 0u) << c.text;
        EXPECT_EQ(homeLoads, c.goesHome ? 1 : 0) << c.text;
        EXPECT_EQ(ui->TutorialBackground->gameObject().activeSelf(), !c.goesHome) << c.text;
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
    ui->isLoadingResource = true;
    SongsHooks::slots().loadResourceDone();
    Step();
    EXPECT_FALSE(ui->isLoadingResource);
    EXPECT_EQ(gameLoads, 1);
    SongsHooks::slots() = {};
    PlayerDataHooks::slots() = {};
    AchievementData::hooks() = {};
}

}  // namespace
}  // namespace uitest
