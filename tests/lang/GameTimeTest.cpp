/*
 * Drives GameTime frame by frame through a World and checks that it counts whole seconds only
 * while started and not paused. The frame length is passed in, so results depend on the steps and
 * not on real time. The static calls act on the instance the fixture creates; the last test makes
 * them without one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/GameTime.h"
#include "engine/core/World.h"

using engine::GameObject;

namespace {

class GameTimeTest : public testing::Test {
protected:
    void SetUp() override { GameObject::Create("GameTime").AddComponent<GameTime>(); }
    void Run(int frames, double dt) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
    engine::World world;
};

TEST_F(GameTimeTest, CountsWholeSecondsAndDropsTheRest) {
    struct Case {
        const char* name;
        int frames;
        double dt;
        int seconds;
    } cases[] = {
        {"quarter-second frames, one short", 3, 0.25, 0},
        {"quarter-second frames reach a second", 4, 0.25, 1},
        // At 60 fps the float sum reaches 1.0 on about the 60th frame (60 or 61).
        {"60 fps, one frame short of a second", 59, 1.0 / 60, 0},
        {"60 fps for about ten seconds", 610, 1.0 / 60, 10},
        // Frames of 0.3 s reach a second on every fourth frame: 1 s per 1.2 s.
        {"long frames run slow", 12, 0.3, 3},
    };
    for (const auto& c : cases) {
        // StartTimer also resets the count, so each case begins at zero although all of them share
        // one world.
        GameTime::StartTimer();
        Run(c.frames, c.dt);
        EXPECT_EQ(GameTime::GetTime(), c.seconds) << c.name;
    }
}

TEST_F(GameTimeTest, StoppedUntilStartedAndPausesAreNotCounted) {
    // Two seconds of frames before the start must leave the count at zero.
    Run(120, 1.0 / 60);
    EXPECT_EQ(GameTime::GetTime(), 0);

    GameTime::StartTimer();
    Run(4, 0.25);
    GameTime::PauseTimer();
    GameTime::PauseTimer();
    // About five seconds pass while paused, and the count stays at 1.
    Run(300, 1.0 / 60);
    EXPECT_EQ(GameTime::GetTime(), 1);
    GameTime::ContinueTimer();  // one continue undoes any number of pauses
    Run(4, 0.25);
    EXPECT_EQ(GameTime::GetTime(), 2);
}

TEST_F(GameTimeTest, SecondCopyLeavesTheFirstInCharge) {
    GameTime* first = GameTime::Instance.get();
    GameObject::Create("Other").AddComponent<GameTime>();
    EXPECT_EQ(GameTime::Instance.get(), first);
}

TEST(GameTimeWithoutClock, CallsAreHarmless) {
    engine::World world;
    GameTime::StartTimer();
    GameTime::PauseTimer();
    GameTime::ContinueTimer();
    EXPECT_EQ(GameTime::GetTime(), 0);
}

}  // namespace
