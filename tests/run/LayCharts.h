#pragma once
// A test's own charts handed to the game scene's director as the song loader hands a song's
// charts, before the director's first frame (which then loads no song of its own), and laid.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"

namespace run_test {

// Steps until the road builder has laid its roads; false when it never does.
inline bool UntilBuilt(engine::World& world) {
    for (int i = 0; i < 600 && !(InfiniteRun::Instance && InfiniteRun::Instance->isBuilt()); ++i)
        world.Frame(1.0 / 60);
    return InfiniteRun::Instance && InfiniteRun::Instance->isBuilt();
}

inline void LayCharts(engine::World& world, const Chart& easy, const Chart& normal, const Chart& advance) {
    ASSERT_TRUE(GameController::Instance);
    GameController::Instance->PrepareGamePlay(easy, normal, advance);
    ASSERT_TRUE(UntilBuilt(world)) << "the test's charts were never laid";
}

}  // namespace run_test
