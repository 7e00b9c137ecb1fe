// The whole game on a stepped clock with a temporary player folder: the player's choices on the
// save (ball 7, road 3, the vibration switch) are the ones the tutorial run follows, and what the
// ball collects flies to the in-run counters.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "data/GSetting.h"
#include "data/ObjectPool.h"
#include "data/PlayerData.h"
#include "data/PrefabSupport.h"
#include "data/RemoteCfg.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/Text.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameSetup.h"
#include "run/BallController.h"
#include "run/FlatEffect.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"
#include "run/RoadLook.h"

namespace {

class SavedChoices : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("choices-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Steps until done() or 60 s of game time.
    template <class Done>
    bool StepUntil(engine::Engine& game, Done done) {
        while (!done() && engine::Time::realtimeSinceStartup() < 60) game.Step();
        return done();
    }
    static std::string BarValue(const engine::Ref<engine::Transform>& bar) {
        engine::Transform* v = bar ? bar->Find("Value") : nullptr;
        auto* text = v ? v->gameObject().GetComponent<engine::gui::Text>() : nullptr;
        return text ? text->text : "";
    }
    static int FlyingIcons() {
        return FlatEffect::Instance ? FlatEffect::Instance->transform().childCount() : -1;
    }

    std::filesystem::path dir_;
};

TEST_P(SavedChoices, TheTutorialRunFollowsTheSaveAndFliesWhatItCollects) {
    const bool vibrate = GetParam();
    engine::EngineOptions o;
    o.headless = true;
    o.fps = 50;
    o.autoplay = true;
    o.dataDir = dir_.string();
    engine::LogCapture log;
    engine::Engine game(o);
    RegisterGame();
    game.world().LoadSceneNow("0.Loading");
    // The fresh save is written while loading; the player's choices are made on it before the
    // tutorial run starts.
    ASSERT_TRUE(
        StepUntil(game, [] { return PlayerData::Instance && PlayerData::Instance->isLoadPlayerDataDone; }));
    PlayerData& save = *PlayerData::Instance;
    save.UnlockBall(7);
    save.SetCurrBall(7);
    save.SetCurrRoad(3);
    save.SetVibrate(vibrate);
    ASSERT_TRUE(RemoteCfg::instance);
    RemoteCfg::instance->MergePreKeys({{"ActiveVibrateEarn", "1"}}, "");

    ASSERT_TRUE(StepUntil(game, [] {
        return GameController::Instance && GameController::Instance->totalScore >= 3;
    })) << "the tutorial run never collected";
    GameController& gc = *GameController::Instance;
    EXPECT_TRUE(log.Contains("SetRoad 3"));
    // Ball 7's own third and fourth colours.
    ASSERT_GE(GSetting::ListColor.size(), 4u);
    EXPECT_EQ(GSetting::ListColor[2], GSetting::GetRGBColor(0, 151, 244, 255));
    EXPECT_EQ(GSetting::ListColor[3], GSetting::GetRGBColor(252, 39, 156, 255));
    // Ball 7's textures, in palette order, on the ball's body.
    ASSERT_TRUE(PrefabSupport::Instance);
    ASSERT_EQ(PrefabSupport::Instance->ballTextures.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(PrefabSupport::Instance->ballTextures[k]) << k;
        EXPECT_EQ(PrefabSupport::Instance->ballTextures[k]->name,
                  "Textures/Ball/ball_6_" + std::to_string(k));
    }
    ASSERT_TRUE(BallController::Instance && BallController::Instance->body);
    const BallController& ball = *BallController::Instance;
    const std::string colour =
        "Textures/Ball/ball_6_" + std::to_string(RoadLook::PaletteIndex(ball.currColor));
    int painted = 0;
    for (auto* r : ball.body->GetComponentsInChildren<engine::render::MeshRenderer>()) {
        ASSERT_TRUE(r->material() && r->material()->mainTexture);
        EXPECT_EQ(r->material()->mainTexture->name, colour);
        ++painted;
    }
    EXPECT_GT(painted, 0);
    EXPECT_EQ(log.Contains("Vibrate 50"), vibrate);

    // Gold from the pool of 5, a box and a note each fly to their counter.
    ASSERT_TRUE(FlatEffect::Instance);
    FlatEffect& fx = *FlatEffect::Instance;
    ASSERT_TRUE(fx.goldPrefab && fx.misteryPrefab && fx.notePrefab);
    EXPECT_GE(ObjectPool::CountPooled(&fx.goldPrefab->gameObject()) +
                  ObjectPool::CountSpawned(&fx.goldPrefab->gameObject()),
              5);
    gc.isPlaying = false;                       // the counters alone from here
    for (int i = 0; i < 150; ++i) game.Step();  // the run's own flights land
    const int before = FlyingIcons();
    gc.AddGold(2);
    gc.AddMistery(1);
    gc.AddNote();
    for (int i = 0; i < 10; ++i) game.Step();
    EXPECT_EQ(FlyingIcons(), before + 3) << "three icons in flight";
    EXPECT_EQ(ObjectPool::CountSpawned(&fx.goldPrefab->gameObject()), 1);
    for (int i = 0; i < 150; ++i) game.Step();  // 3 s: every flight and pulse is over
    EXPECT_EQ(FlyingIcons(), before) << "the gold icon went back to its pool, the others were destroyed";
    EXPECT_EQ(ObjectPool::CountSpawned(&fx.goldPrefab->gameObject()), 0);
    EXPECT_EQ(BarValue(gc.goldBar), std::to_string(gc.totalGold));
    EXPECT_EQ(BarValue(gc.misteryBar), std::to_string(gc.misteryCount));
    EXPECT_EQ(BarValue(gc.noteBar), "1");
}

INSTANTIATE_TEST_SUITE_P(VibrationSwitch, SavedChoices, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "On" : "Off"; });

}  // namespace
