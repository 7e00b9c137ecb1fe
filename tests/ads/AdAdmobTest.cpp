// The video network's adapter: SDK events reach the service on the main thread in the order
// raised, each event maps to its service callback and loads, and unit ids come per platform.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsFixture.h"
#include "data/Song.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "services/AdAdmob.h"

namespace {

using adstest::AdsFixture;

class Adapter : public AdsFixture {
protected:
    // The cast is unchecked, so it holds only while mainAdn is the AdAdmob the fixture's service
    // was created with; a test that swaps the adapter must not call this.
    AdAdmob& admob() { return static_cast<AdAdmob&>(*ads->mainAdn); }
};

TEST_F(Adapter, EventsRaisedOnAnotherThreadReachTheServiceOnlyOnTheMainThreadInOrder) {
    // A song unlock: what the video pays shows in the save.
    Song song;
    song.Path = "night_drive.mp3";
    GSetting::ListSong = {song};
    ads->videoUnlockLevel = song.Path;
    auto unlocked = [&] { return save->UnlockedLevel.size(); };
    const std::size_t before = unlocked();
    InitLoaded();
    ads->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG);
    auto ad = admob().rewardedAd;
    ASSERT_TRUE(ad);
    // The SDK's own thread reports the reward and then the close.
    std::thread sdk([ad] {
        ad->OnUserEarnedReward("coins", 1);
        ad->OnAdClosed();
    });
    sdk.join();
    EXPECT_EQ(unlocked(), before) << "nothing runs before the main thread takes the events";
    EXPECT_FALSE(ClockRunning());
    Step();
    EXPECT_EQ(unlocked(), before + 1);
    EXPECT_TRUE(ClockRunning());
    GSetting::ListSong.clear();
}

TEST_F(Adapter, AnEarnedAndClosedVideoStartsTwoRewardedLoadsAndAClosedOneOnlyOne) {
    InitLoaded();
    // The capture begins after the earlier load has reported, so it counts just the loads this
    // show starts. The second call shows an ad that the first call loaded.
    auto loadsAfter = [&](engine::sdk::AdScript::Show outcome) {
        script().rewardedShows.push_back({outcome, ""});
        engine::LogCapture log;
        ads->ShowRewardAds(VIDEOREWARD::SKIPABLE);
        Run(3.5);  // the show ends after 2 s, every load it started reports 1 s later
        return log.Count("HandleRewardedAdLoaded event received");
    };
    // Earning and closing each start a load, giving 2; CloseEarly raises only the close, giving 1.
    EXPECT_EQ(loadsAfter(engine::sdk::AdScript::Show::EarnAndClose), 2);
    EXPECT_EQ(loadsAfter(engine::sdk::AdScript::Show::CloseEarly), 1);
}

TEST_F(Adapter, TheBannerIsLoadedHiddenAtStartAndNeverShown) {
    InitLoaded();
    ASSERT_TRUE(admob().bannerAd);
    EXPECT_FALSE(admob().bannerAd->shown());
    EXPECT_EQ(admob().bannerStatus, AdNetwork::BANNER_STATUS::LOADED);
}

TEST(AdUnitIdsTest, EachPlatformGetsItsOwnIdsAndOtherPlatformsNone) {
    auto ids = AdUnitIds::Parse(
        "android_banner=b1\n"
        "android_interstitial=i1,i2\n"
        "android_rewarded=r1,r2,r3\n"
        "ios_banner=ib\nios_interstitial=ii\nios_rewarded=ir\n"
        "ironsource_app_key=1234567\n");
    ASSERT_TRUE(ids);
    engine::World world;
    auto& admob = engine::GameObject::Create("AdAdmob").AddComponent<AdAdmob>();
    admob.unitIds = *ids;
    // A fixed seed keeps the draws repeatable. With even draws, 60 of them miss one of three ids
    // about 8 times in 100 billion.
    engine::Random::InitState(7);
    admob.platform = AdUnitIds::Platform::Android;
    std::set<std::string> rewarded;
    for (int i = 0; i < 60; ++i) rewarded.insert(admob.GetAdMobIDs(AdAdmob::AdType::RewardedAd));
    EXPECT_EQ(rewarded, (std::set<std::string>{"r1", "r2", "r3"})) << "drawn among all three";
    EXPECT_EQ(admob.GetAdMobIDs(AdAdmob::AdType::BannerAd), "b1");
    admob.platform = AdUnitIds::Platform::IOS;
    EXPECT_EQ(admob.GetAdMobIDs(AdAdmob::AdType::InterstitialAd), "ii");
    admob.platform = AdUnitIds::Platform::Other;
    EXPECT_EQ(admob.GetAdMobIDs(AdAdmob::AdType::RewardedAd), "");

    std::string error;
    // A line without "=" is refused by its line number, an unknown key by its name.
    EXPECT_FALSE(AdUnitIds::Parse("android_banner b1\n", &error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
    EXPECT_FALSE(AdUnitIds::Parse("publisher=x\n", &error));
    EXPECT_NE(error.find("publisher"), std::string::npos);
}

}  // namespace
