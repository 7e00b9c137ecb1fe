// The base data's and the songs' links in the running game: a returning player's launch to
// the home screen, then the configuration load, the friend list, an event song won, the
// online list refresh and a song deleted.
#include <memory>
#include <string>

#include "HomeFixture.h"
#include "data/Configuration.h"
#include "data/CoreUser.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/Analytics.h"
#include "services/AdsManager.h"
#include "songs/FileDownloader.h"
#include "ui/ImportMusic.h"

namespace hometest {
namespace {

// The links are observed from outside: the log shows when the song list is read again, and the
// recording sink shows what reaches analytics.
class DataLinks : public HomeFlow {
protected:
    bool Recorded(const std::string& name) const {
        for (const auto& e : sink_->events)
            if (e.name == name) return true;
        return false;
    }
    // How many times the song list was read back into the catalogue.
    int CatalogueLoads() const {
        int n = 0;
        // rfind with position 0 tests only the start of the line, and the comparison adds 1 or 0
        // to the count.
        for (const auto& l : log_.lines())
            n += l.rfind("Loaded ", 0) == 0 && l.find(" songs") != std::string::npos;
        return n;
    }
    // Shared ownership, because the analytics scope is handed the same sink that the test reads
    // afterwards.
    std::shared_ptr<engine::sdk::RecordingSink> sink_ = std::make_shared<engine::sdk::RecordingSink>();
};

TEST_F(DataLinks, TheConfigurationLoadFlagsTheFirstGameAndStartsTheFirstAdDelay) {
    LaunchHome();
    ASSERT_TRUE(RemoteCfg::instance && Configuration::instance && AdsManager::instance);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFirstGame", 0), 0);
    // Marks the end of the load by hand; the single step after it is enough for the flags and the
    // first ad time to be set.
    RemoteCfg::instance->isEndLoad = true;
    Step();
    EXPECT_TRUE(RemoteCfg::loaded);
    EXPECT_TRUE(Configuration::instance->gameloaded);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFirstGame", 0), 1);
    const float firstDelay = static_cast<float>(RemoteCfg::GetInt(RemoteKey::Ad_DelayBeforeFirstFS));
    // The delay counts from the moment the configuration is taken in, not from launch; the
    // tolerance allows for the frame in between.
    EXPECT_NEAR(AdsManager::instance->nextAdsTime, engine::Time::time() + firstDelay, 0.05);
    // A static flag outlives this test's game, so it is put back for the tests that follow in the
    // same process.
    RemoteCfg::loaded = false;
}

TEST_F(DataLinks, TheFriendListLivesAcrossScenesAndItsLoadHidesTheOverlay) {
    LaunchHome();
    ASSERT_TRUE(CoreUser::instance) << "made at start-up";
    EXPECT_TRUE(CoreUser::instance->gameObject().persistent());
    int raised = 0;
    CoreUser::instance->onFriendLoaded.Add([&] { ++raised; });
    // The overlay is raised first and checked, so that finding it hidden later proves the friend
    // load did it.
    UISupport::Instance->ShowOverlay();
    ASSERT_TRUE(UISupport::Instance->objAdsSupport->activeSelf());
    CoreUser::instance->ReloadFriends(true);
    // No step runs in between: the event has to be raised within the ReloadFriends call, and once
    // only.
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(UISupport::Instance->objAdsSupport->activeSelf());
}

TEST_F(DataLinks, AnEventSongWonReachesAnalytics) {
    LaunchHome();
    // Installed after the launch, so the events of the launch itself are not recorded.
    engine::sdk::ScopedAnalyticsSink scope(sink_);
    PlayerData::Instance->UnlockEventSong("Night Run", "night_run.mp3");
    EXPECT_TRUE(Recorded("music_event_unlock_song"));
}

TEST_F(DataLinks, TheOnlineRefreshAndADeletedSongReloadTheHomeList) {
    LaunchHome();
    ASSERT_TRUE(FileDownloader::Instance);
    // The launch has already read the list, so the checks compare with a count taken just before
    // each action.
    int before = CatalogueLoads();
    FileDownloader::Instance->GetOnlineConfigFile();
    // Runs until no list refresh is left, with 500 steps as the limit so a stuck refresh fails at
    // the next check instead of hanging.
    for (int i = 0; i < 500 && FileDownloader::Instance->lists().RefreshesRunning() > 0; ++i) Step();
    ASSERT_TRUE(log_.Contains("Load List Song Online Done!"));
    EXPECT_EQ(CatalogueLoads(), before + 1) << "the home read its list again";

    const std::size_t songs = GSetting::ListSong.size();
    // Picks the last song of the list, which is the one the delete popup then removes.
    GSetting::SelectedId = static_cast<int>(songs) - 1;
    UISupport::Instance->ShowPopup(UISupport::POPUP_DELETE_SONG, 0);
    Run(0.5);
    ASSERT_TRUE(DeleteSong::instance);
    before = CatalogueLoads();
    DeleteSong::instance->BtnDeleteSong_Click();
    // Checked without running a step: the song is gone and the home has read its list again by the
    // time the click returns.
    EXPECT_EQ(GSetting::ListSong.size(), songs - 1);
    EXPECT_EQ(CatalogueLoads(), before + 1);
    EXPECT_TRUE(HomeController::Instance->isLoadListSongDone);
}

}  // namespace
}  // namespace hometest
