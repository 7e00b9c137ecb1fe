#include <memory>
#include <string>
#include <vector>

#include "ScreensPresent.h"
#include "UiFixture.h"
#include "engine/core/Log.h"
#include "run/GameController.h"
#include "run/RunLinks.h"
#include "ui/ContinuePlay.h"
#include "ui/PauseGame.h"

namespace uitest {
namespace {

// The run's music, noting what the back key asks of it.
class NotedMusic final : public RunMusic {
public:
    explicit NotedMusic(std::vector<std::string>& calls) : calls_(calls) {}
    void SmoothPlay(float) override {}
    // The number is cut to three characters, so a fade of 0.3 seconds is noted as "fade 0.3"
    // rather than "fade 0.300000".
    void SmoothStop(float s) override { calls_.push_back("fade " + std::to_string(s).substr(0, 3)); }
    void SetPosition(float t, bool andStop) override {
        calls_.push_back((andStop ? "hold at " : "play at ") + std::to_string(t).substr(0, 4));
    }
    void SetSpeed(float) override {}
    void SetVolume(float) override {}
    // A fixed position gives the pause something recognisable to store: 12.5 must come back in
    // musicTimer and in the resume call.
    float GetPosition() const override { return 12.5f; }
    bool IsPlaying() const override { return false; }
    float Volume() const override { return 1; }
    float Speed() const override { return 1; }

private:
    std::vector<std::string>& calls_;
};

class BackKey : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        PauseGame::RegisterPrefab();
        RunMusic::Use(std::make_unique<NotedMusic>(calls));
        world.RegisterScene("Loading", [] {});
    }
    void TearDown() override {
        // The player holds a reference to this fixture's calls, so it has to be dropped before the
        // fixture goes.
        RunMusic::Use(nullptr);
        UiFixture::TearDown();
    }
    // The run's controller, playing or not.
    GameController& Run(bool playing) {
        auto& gc = engine::GameObject::Create("GameController").AddComponent<GameController>();
        gc.isPlaying = playing;
        return gc;
    }
    // The revive offer, present without its popup.
    static void ReviveOffer() {
        auto& holder = engine::GameObject::Create("Revive");
        holder.SetActive(false);
        // Set by hand, so that the offer counts as present without relying on the component's own
        // start-up on an inactive object.
        ContinuePlay::instance = &holder.AddComponent<ContinuePlay>();
    }
    std::size_t PausePopups() const {
        return ui->popupParent->gameObject().GetComponentsInChildren<PauseGame>().size();
    }

    std::vector<std::string> calls;
};

TEST_F(BackKey, InTheRun) {
    struct Case {
        const char* what;
        bool playing, revive;
        std::size_t pausePopups;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"play pauses", true, false, 1, {"fade 0.3"}},
        {"revive shown", true, true, 0, {}},
        {"not playing", false, false, 0, {}},
    };
    for (const Case& c : cases) {
        world.LoadSceneNow("2.Game");
        GameController& gc = Run(c.playing);
        if (c.revive) ReviveOffer();
        Step();
        // Drops whatever the scene and controller asked of the music while starting, leaving the
        // back key's calls alone in the list.
        calls.clear();
        Back();
        Step();
        EXPECT_EQ(PausePopups(), c.pausePopups) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
        if (c.pausePopups) {
            EXPECT_FALSE(gc.isPlaying) << c.what << ": the run stopped";
            EXPECT_TRUE(ui->isPausePopupShow) << c.what;
        }
        // A popup or raised flag left here would distort the next case: the count would be too
        // high, or the key would meet a popup that is not its own.
        for (engine::Transform* t : ui->popupParent->children()) engine::Destroy(t->gameObject());
        ui->isPausePopupShow = false;
        Step();
    }
}

TEST_F(BackKey, ASecondPressResumesAtThePausedTime) {
    world.LoadSceneNow("2.Game");
    Run(true);
    Step();
    Back();
    Step();
    ASSERT_EQ(PausePopups(), 1u);
    EXPECT_TRUE(ui->isNeedGameResume);
    EXPECT_FLOAT_EQ(ui->musicTimer, 12.5f);
    calls.clear();
    engine::LogCapture log;
    Back();
    EXPECT_FALSE(ui->isPausePopupShow);
    // Resuming puts the music at the stored time but holds it there; the log line checked next
    // shows that the run itself goes on.
    EXPECT_EQ(calls, std::vector<std::string>{"hold at 12.5"});
    EXPECT_TRUE(log.Contains("Play: clock")) << "the run plays again";
    // The flag drops at once, but the popup object needs some frames to leave.
    Steps(30);
    EXPECT_EQ(PausePopups(), 0u) << "the pause popup closed";
}

TEST_F(BackKey, ResumeOutsideTheRunDoesNothing) {
    calls.clear();
    ui->Resume();
    EXPECT_TRUE(calls.empty());
}

TEST_F(BackKey, AtHome) {
    struct Case {
        const char* what;
        const char* scene;  // loaded scene
        bool otherTab, quitShown;
        std::size_t pausePopups;
    };
    const Case cases[] = {
        {"home, nothing open", "1.Home", false, false, 1},
        {"home, another tab in the middle", "1.Home", true, false, 0},
        {"home, quit dialog shows", "1.Home", false, true, 0},
        {"loading scene", "Loading", false, false, 0},
    };
    for (const Case& c : cases) {
        world.LoadSceneNow(c.scene);
        // A home controller is present in the loading case too, so that row shows that the scene
        // decides and not a missing home.
        HomeController& home = screens_test::QuietHome();
        auto& other = engine::GameObject::Create("ShopPanel");
        if (c.otherTab) home.currentCenter = &other.transform();
        // The quit dialog is represented by the popup flag alone; with it raised, the key must not
        // open another popup.
        ui->isPausePopupShow = c.quitShown;
        Step();
        Back();
        Step();
        EXPECT_EQ(PausePopups(), c.pausePopups) << c.what;
        for (engine::Transform* t : ui->popupParent->children()) engine::Destroy(t->gameObject());
        ui->isPausePopupShow = false;
        Step();
    }
}

}  // namespace
}  // namespace uitest
