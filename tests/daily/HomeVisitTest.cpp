// Whole launches: the day's first home visit offers the gift, a tap claims it, and the claim
// survives a restart; the next day offers the next gift.
#include "data/PlayerData.h"
#include "home/HomeFixture.h"
#include "ui/DailyReward.h"

namespace daily_test {
namespace {

class HomeVisit : public hometest::HomeFlow {
protected:
    // A launch on the given local time, run until the home has had its first seconds.
    void LaunchOn(const std::string& now) {
        game_.reset();
        game_ = std::make_unique<Launcher>(dir_, now);
        ASSERT_TRUE(game_->RunUntil([] { return HomeController::Present(); }, 30)) << "no home screen";
        Run(1.5);
    }
    static bool WindowOpen() { return DailyReward::Instance && DailyReward::Instance->isOpen(); }
    static PlayerData& Save() { return *PlayerData::Instance; }
};

TEST_F(HomeVisit, TheDaysFirstVisitOffersTheGiftAndTheClaimOutlivesARestart) {
    LaunchOn("2027-03-01T09:00:00");
    ASSERT_TRUE(WindowOpen()) << "the first visit of the day offers the first gift";
    const int gold = Save().Gold;
    TapButton(*DailyReward::Instance->btnClaim);
    EXPECT_EQ(Save().Gold, gold + 5);
    Run(1.5);
    EXPECT_FALSE(DailyReward::Instance->isShown()) << "the window closes itself after the claim";

    LaunchOn("2027-03-01T10:00:00");
    EXPECT_FALSE(WindowOpen()) << "nothing waits later the same day";
    EXPECT_EQ(Save().Gold, gold + 5);
    EXPECT_EQ(Save().DailyGiftReceived, 0);
    EXPECT_EQ(Save().DailyGiftUnlocked, 0);

    LaunchOn("2027-03-02T08:00:00");
    ASSERT_TRUE(WindowOpen()) << "the next day offers the next gift";
    EXPECT_EQ(Save().DailyGiftUnlocked, 1);
    DailyReward& daily = *DailyReward::Instance;
    EXPECT_TRUE(daily.giftParent->GetChild(0)->Find("check")->gameObject().activeSelf()) << "day 1 claimed";
    EXPECT_FALSE(daily.giftParent->GetChild(1)->Find("check")->gameObject().activeSelf());
    TapButton(*daily.btnClaim);
    EXPECT_EQ(Save().Gold, gold + 5 + 6);
}

}  // namespace
}  // namespace daily_test
