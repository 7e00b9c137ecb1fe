// The home screen on whole launches: arrival from the loading scene, the tab bar and the back
// key.
#include <algorithm>
#include <fstream>

#include "HomeFixture.h"
#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "engine/sdk/Games.h"
#include "run/FlatEffect.h"
#include "ui/DailyReward.h"
#include "ui/ReceiveSpecial.h"

namespace hometest {
namespace {

using engine::Vector3;

TEST_F(HomeFlow, ReturningSaveArrivesAtABuiltHome) {
    LaunchHome();
    HomeController& home = *HomeController::Instance;
    EXPECT_EQ(engine::World::Current().activeSceneName(), "1.Home");
    EXPECT_EQ(AchievementData::GetInt(AchievementType::LOAD_HOME_IN_DAY), 1);
    EXPECT_TRUE(log_.Contains("LOAD_HOME_IN_DAY 1"));
    EXPECT_TRUE(log_.Contains("Received: -1 Unlocked: 0")) << "the day's popups ran 0.5 s after arrival";
    EXPECT_TRUE(log_.Contains("ActiveDirectContinue 1"));
    EXPECT_TRUE(FlatEffect::Instance) << "grants on the home fly their icons";

    // Home in the centre, the other panels waiting on the right.
    EXPECT_TRUE(home.currentCenter == home.homeTrans);
    EXPECT_EQ(home.homeTrans->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(home.shopTrans->localPosition(), GSetting::RightPos);
    EXPECT_EQ(home.settingTrans->localPosition(), GSetting::RightPos);
    // The head shows the last song (the tutorial song) and its quick play.
    ASSERT_FALSE(GSetting::ListSong.empty());
    EXPECT_EQ(home.lastSongName->text, GSetting::ListSong[GSetting::SelectedId].Name);
    const std::string last = PlayerData::Instance->LastSongId.empty() ? GSetting::ListSong.front().Path
                                                                      : PlayerData::Instance->LastSongId;
    EXPECT_EQ(GSetting::SelectedPath, last);
    EXPECT_TRUE(home.btnLetgo->gameObject().activeInHierarchy());
    EXPECT_FALSE(home.btnCD->gameObject().activeInHierarchy());
    EXPECT_NEAR(home.lastSongName->transform().localPosition().y, 60, 1e-3);
    // The header is up and shows the save's balances; no curtain was raised for a plain load.
    ASSERT_TRUE(UISupport::Instance->header);
    EXPECT_TRUE(UISupport::Instance->header->gameObject().activeSelf());
    EXPECT_EQ(UISupport::Instance->lbGold->text, std::to_string(PlayerData::Instance->Gold));
    EXPECT_FALSE(UISupport::Instance->BlackBackground->gameObject().activeSelf());
    EXPECT_EQ(PopupCount(), 0u);
}

TEST_F(HomeFlow, AfterTheTutorialRunTheHomeIsBuiltBehindTheCurtain) {
    // A fresh save's first launch ends in the tutorial run; then back home, as the results
    // screen does.
    fs::remove_all(dir_);
    game_ = std::make_unique<Launcher>(dir_);
    ASSERT_TRUE(game_->RunUntil([] { return engine::World::Current().activeSceneName() == "2.Game"; }, 30));
    Run(1.0);
    UISupport::Instance->LoadLevel("1.Home");
    ASSERT_TRUE(game_->RunUntil([] { return HomeController::Present(); }, 2));
    EXPECT_TRUE(UISupport::Instance->BlackBackground->gameObject().activeSelf()) << "the curtain is still up";
    Run(0.6);
    EXPECT_FALSE(UISupport::Instance->BlackBackground->gameObject().activeSelf())
        << "and fades out at arrival";
    EXPECT_TRUE(UISupport::Instance->header->gameObject().activeSelf())
        << "the run hid the header; home shows it";
    EXPECT_EQ(AchievementData::GetInt(AchievementType::LOAD_HOME_IN_DAY), 1);
    EXPECT_FALSE(HomeController::Instance->lastSongName->text.empty());
}

struct TabCase {
    const char* name;
    int from, to;  // 0 home, 1 shop, 2 settings
    // where home, shop and settings stand after the switch: -1 left, 0 centre, 1 right
    int home, shop, settings;
};

class TabSwitch : public HomeFlow, public testing::WithParamInterface<TabCase> {};

TEST_P(TabSwitch, PlacesThePanelsAtOnceAndGuardsOneFrame) {
    LaunchHome();
    HomeController& h = *HomeController::Instance;
    engine::gui::Button* buttons[] = {h.btnHome.get(), h.btnShop.get(), h.btnSettings.get()};
    const TabCase& c = GetParam();
    if (c.from != 0) {
        TapButton(*buttons[c.from]);
        Step();
    }
    TapButton(*buttons[c.to]);
    auto at = [](int side) {
        return side < 0 ? GSetting::LeftPos : side > 0 ? GSetting::RightPos : Vector3{};
    };
    EXPECT_EQ(h.homeTrans->localPosition(), at(c.home));
    EXPECT_EQ(h.shopTrans->localPosition(), at(c.shop));
    EXPECT_EQ(h.settingTrans->localPosition(), at(c.settings));
    engine::Ref<engine::Transform> panels[] = {h.homeTrans, h.shopTrans, h.settingTrans};
    EXPECT_TRUE(h.currentCenter == panels[c.to]);
    Step();
    EXPECT_FALSE(h.isMoving) << "the guard lasts one frame";
}

INSTANTIATE_TEST_SUITE_P(
    Home, TabSwitch,
    testing::Values(TabCase{"HomeToShop", 0, 1, 1, 0, 1}, TabCase{"SettingsToShop", 2, 1, 1, 0, 1},
                    TabCase{"ShopToHome", 1, 0, 0, -1, 1}, TabCase{"SettingsToHome", 2, 0, 0, 1, 1},
                    TabCase{"HomeToSettings", 0, 2, -1, 1, 0}, TabCase{"ShopToSettings", 1, 2, -1, -1, 0}),
    [](const testing::TestParamInfo<TabCase>& i) { return i.param.name; });

TEST_F(HomeFlow, ASecondPressDuringASwitchAndAPressOnTheCurrentTabMoveNothing) {
    LaunchHome();
    HomeController& h = *HomeController::Instance;
    h.BtnShop_Click();
    ASSERT_TRUE(h.isMoving);
    h.BtnSettings_Click();  // same frame: ignored
    EXPECT_TRUE(h.currentCenter == h.shopTrans);
    Step();
    const Vector3 homeAt = h.homeTrans->localPosition(), settingsAt = h.settingTrans->localPosition();
    h.BtnShop_Click();  // already in the centre: only the tab bar is drawn again
    EXPECT_FALSE(h.isMoving);
    EXPECT_EQ(h.homeTrans->localPosition(), homeAt);
    EXPECT_EQ(h.settingTrans->localPosition(), settingsAt);
    EXPECT_EQ(h.shopTrans->localPosition(), Vector3(0, 0, 0));
}

TEST_F(HomeFlow, BackKeyReturnsToTheHomeTabBeforeItOffersToQuit) {
    LaunchHome();
    HomeController& h = *HomeController::Instance;
    TapButton(*h.btnSettings);
    Step();
    DailyReward::Open();
    Run(1.0);
    ASSERT_TRUE(DailyReward::Instance && DailyReward::Instance->isOpen());

    Back();  // closes the daily reward and brings the home tab back, and nothing more
    EXPECT_FALSE(DailyReward::Instance->isOpen());
    EXPECT_TRUE(h.currentCenter == h.homeTrans);
    EXPECT_FALSE(log_.Contains("ShowPopup: no popup PauseGame"));
    EXPECT_FALSE(log_.Contains("ShowPopup: PauseGame not shown here"));

    Back();  // nothing left to close: the quit dialog is asked for
    Step();
    EXPECT_TRUE(log_.Contains("ShowPopup: no popup PauseGame") || PopupCount() == 1u);
}

// The games stand-in answers a second after each ask: the home's first rank lands on it, the
// rank asked by the next home is still on its way when that home is gone.
TEST_F(HomeFlow, LateLeaderboardRankLandsOnlyWhileTheHomeLives) {
    std::ofstream(dir_ / engine::sdk::PlayGamesPlatform::kScriptFile) << "answer_seconds 1\n";
    std::ofstream(dir_ / engine::sdk::PlayGamesPlatform::kBoardsFile)
        << "overall_best rival 900\noverall_best local_player 500\n";
    LaunchHome();
    ASSERT_TRUE(game_->RunUntil([] { return HomeController::Instance->lbRank->text == "2"; }, 3))
        << "the overall rank never landed: " << HomeController::Instance->lbRank->text;
    UISupport::Instance->LoadLevel("2.Game");
    ASSERT_TRUE(game_->RunUntil([] { return !HomeController::Present(); }, 3));
    UISupport::Instance->LoadLevel("1.Home");
    ASSERT_TRUE(game_->RunUntil([] { return HomeController::Present(); }, 5));
    UISupport::Instance->LoadLevel("2.Game");  // before the answer comes
    ASSERT_TRUE(game_->RunUntil([] { return !HomeController::Present(); }, 3));
    Run(2.0);  // the answer has nowhere to go and must not crash
    EXPECT_GE(log_.Count("Retrieved 2 scores"), 2);
}

// A song won in a receive popup is played from the home at once, charging a life: the first
// song of its level.
TEST_F(HomeFlow, AWonSongStartsFromTheHomeWithALife) {
    LaunchHome();
    ASSERT_GE(GSetting::ListSong.size(), 2u);
    const Song& won = GSetting::ListSong[1];
    const auto first = std::find_if(GSetting::ListSong.begin(), GSetting::ListSong.end(),
                                    [&](const Song& s) { return s.Level == won.Level; });
    const int lives = PlayerData::Instance->Live;
    engine::Ref<ReceiveSpecial> popup = UISupport::Instance->ShowReceiveSpecial(Currency::SONG, won.Level);
    ASSERT_TRUE(popup);
    Run(0.7);
    popup->btnSelect->onClick.Invoke();
    EXPECT_EQ(GSetting::SelectedPath, first->Path);
    EXPECT_EQ(PlayerData::Instance->Live, lives - 1);
    ASSERT_TRUE(game_->RunUntil([] { return engine::World::Current().activeSceneName() == "2.Game"; }, 5));
}

}  // namespace
}  // namespace hometest
