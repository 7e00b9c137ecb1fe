// The whole game scene: boxes touched in a run bring the box window over the results.
#include "RewardsFixture.h"
#include "game/GameScene.h"
#include "game/Wiring.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"
#include "run/LayCharts.h"
#include "run/RunLinks.h"
#include "services/AdsManager.h"
#include "ui/EndGame.h"
#include "ui/MisteryBoxReward.h"

namespace rewards_test {
namespace {

using Qorvane::Data::NoteData;

// A minute of notes every `every` seconds; lane 4 at 20 s and 40 s marks the road breaks.
Chart Notes(int every, int lane, bool breaks) {
    Chart chart;
    // The first note comes at `every` seconds, not at 0, so steps of 1, 4 and 5 give 60, 15 and 12
    // notes.
    for (int s = every; s <= 60; s += every) {
        NoteData n;
        n.timeAppear = static_cast<float>(s);
        // The conditional covers the whole right side: a break second gets lane 4, any other
        // second a lane from 0 to 2. With lane 1, s = 3 gives 4 % 3 = 1.
        n.stringIndex = breaks && (s == 20 || s == 40) ? 4 : (lane + s) % 3;
        chart.push_back(n);
    }
    return chart;
}

class BoxFlow : public results_test::SaveWorld {
protected:
    BoxFlow() {
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Reset();
        ConnectServiceLinks();
        ConnectRunLinks();
        RunMusic::Use(nullptr);
        world.AddSystem(engine::FramePhase::Input, [] { engine::Input::BeginFrame(); });
        world.RegisterScene("1.Home", [] {});
        world.RegisterScene("2.Game", [] { GameScene::Build(); });
        world.BeginBuild();
        UISupport::Create();
        engine::GameObject::Create("AdsManager").AddComponent<AdsManager>();
        world.EndBuild();
        // Song, unlocking and balances are set before the scene loads, and the charts are laid
        // into the loaded scene.
        Select(results_test::MakeSong(GSetting::FirstSong));
        save->UnlockLevel(GSetting::FirstSong);
        save->SetIntValue("PlayerGold", 100);
        save->SetIntValue("PlayerLive", 5);
        world.LoadSceneNow("2.Game");
        run_test::LayCharts(world, Notes(1, 1, true), Notes(4, 0, false), Notes(5, 2, false));
    }
    ~BoxFlow() override {
        AdsLinks::slots() = AdsLinks{};
        engine::Input::Reset();
    }
    GameController& gc() { return *GameController::Instance; }
};

TEST_F(BoxFlow, BoxesTouchedInTheRunAreOpenedOverTheResults) {
    GSetting::IsGodMode = true;
    // Needs the road built and the play button showing; the instance checks come first because the
    // scene may still be building.
    auto ready = [this] {
        return InfiniteRun::Instance && InfiniteRun::Instance->isBuilt() && gc().btnPlay &&
               gc().btnPlay->gameObject().activeSelf();
    };
    for (int i = 0; i < 600 && !ready(); ++i) Steps(1);
    ASSERT_TRUE(ready());
    gc().BtnPlay_Click();
    StepSeconds(2);
    gc().AddMistery(1);
    gc().AddMistery(1);  // two boxes touched
    // Two seconds of play are below the five that a revive offer needs, so no popup stands between
    // the death and the results.
    gc().ShowEndGame();  // too early for a revive: the results come
    for (int i = 0; i < 300 && !(MisteryBoxReward::Instance && MisteryBoxReward::Instance->isShown()); ++i)
        Steps(1);
    MisteryBoxReward* box = MisteryBoxReward::Instance.get();
    ASSERT_TRUE(box && box->isShown()) << "the box window opens over the results";
    ASSERT_TRUE(EndGame::Instance->isShown());
    Steps(2);
    ASSERT_EQ(box->step, 1);
    EXPECT_EQ(box->lbBoxNumber->text, "2");
    // Two boxes multiply one drawn amount, so the value must be even.
    EXPECT_EQ(box->earnValue1 % 2, 0);
    // Type, amount and balance are copied before opening, so the gain can be measured afterwards.
    // With the default rates the first reward is gold or lives, so these two balances are enough.
    const Currency t1 = box->earnType1;
    const int v1 = box->earnValue1;
    const int before = t1 == Currency::GOLD ? save->Gold : save->Live;
    box->btnOpenNowAds->onClick.Invoke();  // the video pays at once: ads are off
    // Both checks run without a step in between: the credit and the emptied box count come with
    // the tap, not with the animation.
    EXPECT_EQ((t1 == Currency::GOLD ? save->Gold : save->Live) - before, v1);
    EXPECT_EQ(gc().misteryCount, 0);
    // Closing is tried only after the box has finished opening, about 2 s.
    StepSeconds(2.2);
    box->btnCloseSub->onClick.Invoke();
    StepSeconds(1.5);
    EXPECT_FALSE(box->isShown());
    // The flag turns false when the results run their achievement step, which waits for the box
    // window.
    EXPECT_FALSE(EndGame::Instance->isCheckAchievement) << "the results went on";
    StepSeconds(2);
    EXPECT_TRUE(EndGame::Instance->tranButtons->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(EndGame::Instance->tranButtons->localPosition().y, -770) << "the button row arrived";
}

}  // namespace
}  // namespace rewards_test
