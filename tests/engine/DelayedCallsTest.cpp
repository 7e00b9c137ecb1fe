/*
 * Steps a World's clock by hand and checks when DelayedCalls runs what it was given. After stores
 * a callback with a delay, Frame moves the clock, and RunDue runs the callbacks whose time has
 * come. The callbacks write into locals of the test, so the order and number of runs can be read
 * from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/sdk/DelayedCalls.h"

using engine::sdk::DelayedCalls;

namespace {

// Steps the clock in frames of 0.1 s, running the due calls after each.
void RunFrames(engine::World& world, DelayedCalls& calls, int frames) {
    for (int i = 0; i < frames; ++i) {
        world.Frame(0.1);
        calls.RunDue();
    }
}

}  // namespace

TEST(DelayedCallsTest, RunsInTimeOrderAndNeverEarly) {
    engine::World world;
    DelayedCalls calls;
    std::vector<std::string> ran;
    calls.After(0.3, [&] { ran.push_back("late"); });
    calls.After(0.1, [&] { ran.push_back("early"); });
    calls.After(0.3, [&] { ran.push_back("late, asked second"); });
    // No frame has passed yet, so nothing is due.
    calls.RunDue();
    EXPECT_TRUE(ran.empty());
    RunFrames(world, calls, 1);
    EXPECT_EQ(ran, std::vector<std::string>{"early"});
    RunFrames(world, calls, 1);
    EXPECT_EQ(ran.size(), 1u);
    RunFrames(world, calls, 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "late", "late, asked second"}));
}

TEST(DelayedCallsTest, CallsDueTogetherRunByTimeNotByAsking) {
    engine::World world;
    DelayedCalls calls;
    std::vector<int> ran;
    calls.After(0.25, [&] { ran.push_back(2); });
    calls.After(0.15, [&] { ran.push_back(1); });
    RunFrames(world, calls, 3);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(DelayedCallsTest, AnAnswerAskedWhileRunningWaitsForTheNextFrame) {
    engine::World world;
    DelayedCalls calls;
    int inner = 0;
    // The inner call has no delay but is added during RunDue, so it must wait for the next RunDue;
    // the third one shows it ran once.
    calls.After(0, [&] { calls.After(0, [&] { ++inner; }); });
    calls.RunDue();
    EXPECT_EQ(inner, 0);
    calls.RunDue();
    EXPECT_EQ(inner, 1);
    calls.RunDue();
    EXPECT_EQ(inner, 1);
}
