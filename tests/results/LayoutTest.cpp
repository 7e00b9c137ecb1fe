// The results, revive and pause screens on three phone shapes: every button shown is big
// enough to hit and lies on the screen, and every text is readable.
#include "PhoneLayout.h"
#include "ResultsFixture.h"
#include "engine/core/Input.h"
#include "run/GameController.h"
#include "ui/ContinuePlay.h"
#include "ui/PauseGame.h"
#include "ui/UISupport.h"

namespace results_test {
namespace {

class RunScreensLayout : public ResultsWindow {
protected:
    RunScreensLayout() {
        engine::Screen::SetSize(1080, 1920);
        world.BeginBuild();
        ui = &UISupport::Create();
        engine::GameObject::Create("GameController").AddComponent<GameController>();  // a run shows
        world.EndBuild();
        Steps(1);
    }
    int Check(engine::GameObject& root, const char* what) {
        return layout_test::CheckPhoneLayout(root, what);
    }
    UISupport* ui = nullptr;
};

TEST_F(RunScreensLayout, ResultsWithAnOffer) {
    Select(MakeSong("played.mp3"));
    GSetting::ListSong.push_back(MakeSong("next.mp3", Currency::ADS));
    Settle(120, 2, 10);
    StepSeconds(4);  // the button row has arrived
    EXPECT_EQ(Check(endGame->gameObject(), "results"), 4) << "home, replay, share and the offer's unlock";
}

TEST_F(RunScreensLayout, ReviveWithBothOffersAndPause) {
    SetConfig(RemoteKey::ShowContinueWithoutDiamond, 0);
    ui->ShowPopup(ContinuePlay::kName);
    StepSeconds(1.5);  // the decline button shows after a second
    ASSERT_TRUE(ContinuePlay::instance);
    EXPECT_EQ(Check(ContinuePlay::instance->gameObject(), "revive"), 3) << "video, diamonds, no thanks";
    ContinuePlay::instance->BtnNoThanks_Click();
    StepSeconds(1);
    ui->ShowPopup(PauseGame::kName);
    StepSeconds(1);
    ASSERT_TRUE(PauseGame::instance);
    EXPECT_EQ(Check(PauseGame::instance->gameObject(), "pause"), 2);
}

}  // namespace
}  // namespace results_test
