// The results, revive and pause screens on three phone shapes: every button shown is big
// enough to hit and lies on the screen, and every text is readable.
#include "ResultsFixture.h"
#include "engine/core/Input.h"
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
        world.EndBuild();
        UILinks::slots().gameShown = [] { return true; };
        Steps(1);
    }
    // Checks the buttons and texts shown under root on each screen shape; returns the buttons.
    int Check(engine::GameObject& root, const char* what) {
        int shown = 0;
        for (auto size :
             {engine::Vector2{1080, 1920}, engine::Vector2{1080, 2340}, engine::Vector2{1536, 2048}}) {
            engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
            engine::gui::Canvas::ForceUpdateCanvases();
            const float unit = size.y / 1920;  // pixels per canvas unit
            shown = 0;
            for (auto* b : root.GetComponentsInChildren<engine::gui::Button>()) {
                auto& rt = static_cast<engine::gui::RectTransform&>(b->transform());
                engine::Vector2 c[4];
                rt.GetWorldCorners(c);
                const std::string where = std::string(what) + " " + b->name() + " on " +
                                          std::to_string(static_cast<int>(size.x)) + "x" +
                                          std::to_string(static_cast<int>(size.y));
                EXPECT_GE(c[2].y - c[0].y, 120 * unit - 0.01f) << where;
                EXPECT_GE(c[0].x, -0.5f) << where;
                EXPECT_LE(c[2].x, size.x + 0.5f) << where;
                EXPECT_GE(c[0].y, -0.5f) << where;
                EXPECT_LE(c[2].y, size.y + 0.5f) << where;
                ++shown;
            }
            for (auto* t : root.GetComponentsInChildren<engine::gui::Text>())
                EXPECT_GE(t->fontSize, 40) << what << " " << t->name();
        }
        engine::Screen::SetSize(1080, 1920);
        return shown;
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
