/*
 * Presses the back key in different scenes and states and checks which popup opens and which game
 * calls follow. The fixture replaces the pause popup with a plain window and fills the interface
 * slots with lambdas that answer from its flags and note calls in order. A table covers single
 * presses; a second test follows a pause through to the resume.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/assets/Resources.h"
#include "ui/PopupUI.h"
#include "ui/UIBuild.h"

namespace uitest {
namespace {

class BackKey : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Resources::RegisterUIPrefab(UISupport::kPopupFolder + "PauseGame",
                                            [](engine::GameObject& root) {
                                                UIBuild::PopupRoot(root);
                                                UIBuild::Panel(root, "Window", {800, 600}, UIBuild::kPanel);
                                                root.AddComponent<PopupUI>().animate = PopUpAnimate::NONE;
                                            });
        UISupport::RegisterPopupInit("PauseGame", [this](engine::GameObject& go) {
            ++pausePopups;
            auto* p = go.GetComponent<PopupUI>();
            p->SettingWindow();
            p->ShowPopup();
        });
        UILinks& l = UILinks::slots();
        // Both slots answer from one flag, so either the game or the home screen is shown, not
        // both.
        l.gameShown = [this] { return inGame; };
        l.homeShown = [this] { return !inGame; };
        l.reviveOrResultsShown = [this] { return reviveOrResults; };
        l.isPlaying = [this] { return playing; };
        l.pauseRun = [this] {
            playing = false;
            calls.push_back("stop");
        };
        l.musicTime = [] { return 12.5f; };
        // to_string writes six decimals, so cutting to three characters turns 0.300000 into "0.3";
        // the resume slot keeps four, for "12.5".
        l.musicStop = [this](float s) { calls.push_back("fade " + std::to_string(s).substr(0, 3)); };
        l.pauseResumeClick = [this] { calls.push_back("resume click"); };
        l.resumeRun = [this](float t) { calls.push_back("resume at " + std::to_string(t).substr(0, 4)); };
        l.homeBackSteps = [this] { return windowOpen; };
        l.premiumShopBack = [this] { return shopOpen; };
    }
    bool inGame = false, reviveOrResults = false, playing = false, windowOpen = false, shopOpen = false;
    int pausePopups = 0;
    std::vector<std::string> calls;
};

TEST_F(BackKey, ByScene) {
    struct Case {
        const char* what;
        const char* scene;  // loaded scene
        bool game, revive, playing, pauseShown, windowOpen, shopOpen;
        int pausePopups;
        std::vector<std::string> calls;
    };
    // The order inside calls matters: the music fade comes before the run is stopped. The loading
    // row has the same flags as the first home row, yet expects no popup, so the loaded scene
    // decides there.
    const Case cases[] = {
        {"play pauses", "2.Game", true, false, true, false, false, false, 1, {"fade 0.3", "stop"}},
        {"revive shown", "2.Game", true, true, true, false, false, false, 0, {}},
        {"pause shown resumes", "2.Game", true, false, false, true, false, false, 0, {"resume click"}},
        {"home, nothing open", "1.Home", false, false, false, false, false, false, 1, {}},
        {"home, a window open", "1.Home", false, false, false, false, true, false, 0, {}},
        {"home, shop open", "1.Home", false, false, false, false, false, true, 0, {}},
        {"home, quit dialog shows", "1.Home", false, false, false, true, false, false, 0, {}},
        {"loading scene", "Loading", false, false, false, false, false, false, 0, {}},
    };
    world.RegisterScene("Loading", [] {});
    for (const Case& c : cases) {
        world.LoadSceneNow(c.scene);
        // Popups of the previous case are removed, and the step that follows lets the removal take
        // effect before PopupCount is used.
        for (engine::Transform* t : ui->popupParent->children()) engine::Destroy(t->gameObject());
        Step();
        inGame = c.game;
        reviveOrResults = c.revive;
        playing = c.playing;
        ui->isPausePopupShow = c.pauseShown;
        windowOpen = c.windowOpen;
        shopOpen = c.shopOpen;
        // Reset just before the key press, so only its effects are counted.
        pausePopups = 0;
        calls.clear();
        Back();
        Step();
        EXPECT_EQ(pausePopups, c.pausePopups) << c.what;
        // Counts the popups really present, where pausePopups counts just the pause popup's
        // set-up.
        EXPECT_EQ(PopupCount(), static_cast<std::size_t>(c.pausePopups)) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
    }
}

TEST_F(BackKey, PauseThenResumeSeeksToThePausedTime) {
    world.LoadSceneNow("2.Game");
    inGame = playing = true;
    Back();
    EXPECT_TRUE(ui->isNeedGameResume);
    // The position the musicTime slot gave at the pause is kept, and Resume passes it on to
    // resumeRun.
    EXPECT_FLOAT_EQ(ui->musicTimer, 12.5f);
    calls.clear();
    ui->Resume();
    EXPECT_EQ(calls, std::vector<std::string>{"resume at 12.5"});
    inGame = false;
    calls.clear();
    ui->Resume();
    EXPECT_TRUE(calls.empty()) << "no run to resume outside the game";
}

}  // namespace
}  // namespace uitest
