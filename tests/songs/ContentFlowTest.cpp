// The songs services as the game starts them, against nginx serving the bundled content/
// folder, with an empty data folder: the selected song is fetched, cached, loaded into the
// music player and turned into its charts.

#include "game/SongServices.h"
#include "net/TestServers.h"
#include "run/RunLinks.h"
#include "songs/SongCache.h"
#include "songs/SongController.h"
#include "songs/SongsFixture.h"
#include "songs/SuperpoweredSDK.h"

namespace songs_test {
namespace {

const fs::path kContent = fs::path(BEATROLL_SOURCE_DIR) / "content";

class ContentFlowTest : public SongsFixture {
protected:
    void SetUp() override {
        SongsFixture::SetUp();
        engine::Application::SetAssetsPath(engine::Application::DefaultAssetsPath());
        std::string error = nginx_.Start(kContent, dir_ / "nginx");
        if (!error.empty()) GTEST_SKIP() << error;
        world_->BeginBuild();
        auto& cfg = engine::GameObject::Create("RemoteCfg").AddComponent<RemoteCfg>();
        cfg.Server = nginx_.Url("");
        SongServices::Create();
        world_->EndBuild();
        world_->Frame(0.02);
        downloader_ = FileDownloader::Instance.get();
    }
    void TearDown() override {
        SongServices::Disconnect();
        SongsFixture::TearDown();
    }
    testing_servers::NginxServer nginx_;
};

TEST_F(ContentFlowTest, ASongOfTheContentServerIsFetchedIntoAnEmptyFolderAndPlayed) {
    ASSERT_TRUE(downloader_);
    ASSERT_TRUE(SuperpoweredSDK::Instance);
    // The second song of the bundled list (the first may come from the packaged copy).
    GSetting::ListSong = {MakeSong("first_light.mp3", 1), MakeSong("neon_drift.mp3", 1)};
    GSetting::FirstSong = "first_light.mp3";
    Select("neon_drift.mp3");
    ASSERT_FALSE(fs::exists(SongFile("neon_drift.mp3")));
    downloader_->PrepareData();
    FinishPreparation();
    ASSERT_EQ(resourceDone, 1);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(fs::file_size(SongFile("neon_drift.mp3")),
              fs::file_size(kContent / "songs" / "neon_drift.mp3"));
    EXPECT_TRUE(ReadBytes(SongFile("neon_drift.bin")) == ReadBytes(kContent / "songs" / "neon_drift.bin"));

    std::size_t easyNotes = 0;
    SongsHooks::slots().prepareGamePlay = [&](const auto& easy, const auto&, const auto&) {
        easyNotes = easy.size();
    };
    auto& controller = engine::GameObject::Create("SongController").AddComponent<SongController>();
    controller.OnLoadResourceDone(SongCache::BaseName(GSetting::SelectedPath));
    StepUntil([&] { return easyNotes > 0 || !notices.empty(); }, 3000);
    EXPECT_GT(easyNotes, 10u);
    EXPECT_TRUE(notices.empty());
    EXPECT_GT(SuperpoweredSDK::Instance->musicLength, 60.0f);

    // The run's music goes through the music player now.
    RunMusic::Current().SetPosition(5, true);
    EXPECT_NEAR(SuperpoweredSDK::Instance->GetPosition(), 5.0f, 0.001f);
}

}  // namespace
}  // namespace songs_test
