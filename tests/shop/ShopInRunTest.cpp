// The currency shop in the game scene: too few diamonds for a revive open it over the revive
// offer, whose countdown waits; closing it brings the offer back and the countdown goes on.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "game/GameScene.h"
#include "game/Wiring.h"
#include "results/ResultsFixture.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"
#include "run/LayCharts.h"
#include "run/RunLinks.h"
#include "services/AdsManager.h"
#include "ui/ContinuePlay.h"
#include "ui/PremiumShop.h"
#include "ui/UISupport.h"

namespace shop_test {
namespace {

using Qorvane::Data::NoteData;

// Builds a note from its time in seconds and its lane; the other fields keep their defaults.
NoteData Note(float t, int lane) {
    NoteData n;
    n.timeAppear = t;
    n.stringIndex = lane;
    return n;
}

// Builds the real game scene with a song chosen, unlocked and five lives saved. All of that is set
// before the scene loads, and the chart is laid afterwards.
class ShopInRun : public results_test::SaveWorld {
protected:
    ShopInRun() {
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Reset();
        ConnectRunLinks();
        RunMusic::Use(nullptr);
        world.AddSystem(engine::FramePhase::Input, [] { engine::Input::BeginFrame(); });
        world.RegisterScene("2.Game", [] { GameScene::Build(); });
        ConnectServiceLinks();
        world.BeginBuild();
        UISupport::Create();
        engine::GameObject::Create("AdsManager").AddComponent<AdsManager>();
        world.EndBuild();
        Song song = results_test::MakeSong(GSetting::FirstSong);
        Select(song);
        save->UnlockLevel(song.Path);
        save->SetIntValue("PlayerLive", 5);
        world.LoadSceneNow("2.Game");
        Chart easy, normal, advance;
        for (int s = 1; s <= 60; ++s) {
            const float t = static_cast<float>(s);
            // One note a second for a minute: the lanes cycle through 1, 2, 0, except for lane 4
            // at seconds 20 and 40. The other two charts stay empty.
            easy.push_back(Note(t, (s == 20 || s == 40) ? 4 : s % 3));
        }
        run_test::LayCharts(world, easy, normal, advance);
    }
    ~ShopInRun() override {
        // The link slots are static and outlive the world, so they are emptied for the next test.
        AdsLinks::slots() = AdsLinks{};
        engine::Input::Reset();
    }
};

TEST_F(ShopInRun, ClosingTheDiamondShopBringsTheReviveOfferBackAndItsCountdownOn) {
    GSetting::IsGodMode = true;
    SetConfig(RemoteKey::ShowContinueWithoutDiamond, 0);  // video and diamonds
    // One diamond is too few for the revive, so pressing the diamond button opens the shop instead
    // of paying.
    save->SetIntValue("PlayerDiamond", 1);
    GameController& gc = *GameController::Instance;
    // Waits until the run is built and the play button shows, with a limit of 600 frames so that a
    // scene that never gets ready can't hang the test.
    for (int i = 0; i < 600 && !(InfiniteRun::Instance && InfiniteRun::Instance->isBuilt() && gc.btnPlay &&
                                 gc.btnPlay->gameObject().activeSelf());
         ++i)
        Steps(1);
    gc.BtnPlay_Click();
    StepSeconds(7);
    gc.ShowEndGame();
    for (int i = 0; i < 200 && !ContinuePlay::instance; ++i) Steps(1);
    ASSERT_TRUE(ContinuePlay::instance);
    // The reference is kept because it turns false once the popup is destroyed, which is how the
    // end of the offer is seen below.
    engine::Ref<ContinuePlay> popup = ContinuePlay::instance;
    StepSeconds(0.5);

    popup->btnDiamond->onClick.Invoke();
    ASSERT_TRUE(PremiumShop::Instance);
    PremiumShop& shop = *PremiumShop::Instance;
    EXPECT_TRUE(shop.isOpen());
    EXPECT_EQ(shop.currCurrency, Currency::DIAMOND);
    EXPECT_EQ(shop.lbCurrency->text, "1");
    StepSeconds(3);
    // The popup object must outlive these three seconds while its window is hidden; a countdown
    // that kept running could end the offer behind the shop.
    EXPECT_TRUE(popup) << "the offer waits while the shop shows";
    EXPECT_FALSE(popup->window->gameObject().activeSelf());

    shop.btnCloseSub->onClick.Invoke();
    // The notice flag drops during the close itself, whereas the window is checked only after half
    // a second.
    EXPECT_FALSE(popup->isShowNotice);
    StepSeconds(0.5);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->window->gameObject().activeSelf()) << "the offer is back";
    EXPECT_FALSE(shop.window->gameObject().activeSelf());
    StepSeconds(6);
    EXPECT_FALSE(popup) << "its countdown went on to the results";
}

}  // namespace
}  // namespace shop_test
