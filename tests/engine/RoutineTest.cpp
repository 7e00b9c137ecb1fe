/*
 * Steps a World by hand with fixed frame lengths and checks when coroutines on a component start,
 * resume and end. StartCoroutine runs a body up to its first wait on the spot, and the later parts
 * run inside world.Frame. Frame numbers in Stepper::marks, or locals captured by a lambda, show
 * which parts ran, while world.routineCount() shows whether an ended routine was dropped. A World
 * has to exist before objects are created.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Records the frame at which each step of a routine runs.
class Stepper : public Component {
public:
    std::vector<std::uint64_t> marks;
};

Routine WaitThenMark(Stepper& s, float seconds) {
    s.marks.push_back(Time::frameCount());
    co_await WaitForSeconds(seconds);
    s.marks.push_back(Time::frameCount());
}

// Has no end of its own, so it runs until something outside stops it. The mark comes before the
// wait, which gives one mark at the start and one more for each frame it is resumed in.
Routine MarkEveryFrame(Stepper& s) {
    for (;;) {
        s.marks.push_back(Time::frameCount());
        co_await NextFrame();
    }
}

struct RoutineCase {
    float wait;
    double frame;
    std::uint64_t resumedAfterFrames;
};

class RoutineTiming : public testing::TestWithParam<RoutineCase> {};

TEST_P(RoutineTiming, ResumesOnTheFrameTheWaitIsOver) {
    auto c = GetParam();
    World world;
    world.Frame(c.frame);  // the routine starts after some time has passed
    auto& s = GameObject::Create("S").AddComponent<Stepper>();
    s.StartCoroutine(WaitThenMark(s, c.wait));
    ASSERT_EQ(s.marks.size(), 1u) << "the first part runs inside StartCoroutine";
    std::uint64_t start = Time::frameCount();
    // The bound ends the loop if the routine never resumes, so the test fails at the next check
    // and does not hang. It must stay above the largest expected count, 60.
    for (int i = 0; i < 100 && s.marks.size() < 2; ++i) world.Frame(c.frame);
    ASSERT_EQ(s.marks.size(), 2u);
    EXPECT_EQ(s.marks[1] - start, c.resumedAfterFrames);
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineTiming,
                         testing::Values(RoutineCase{0.5f, 0.2, 3},    // 0.2, 0.4, 0.6
                                         RoutineCase{0.0f, 0.2, 1},    // zero still waits a frame
                                         RoutineCase{0.2f, 0.2, 1},    // exactly one frame
                                         RoutineCase{0.25f, 0.05, 5},  // summed float frames
                                         RoutineCase{1.0f, 1.0 / 60, 60}));

TEST(Routine, ScaledWaitStopsWithTimeScaleAndRealtimeWaitDoesNot) {
    World world;
    auto& s = GameObject::Create("S").AddComponent<Stepper>();
    bool scaledDone = false, realDone = false;
    // The lambda is kept in a named variable because a coroutine reads its captures through the
    // closure object. A temporary closure would be gone by the time a later Frame resumes the
    // body.
    auto scaled = [&]() -> Routine {
        co_await WaitForSeconds(0.1f);
        scaledDone = true;
    };
    auto real = [&]() -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        realDone = true;
    };
    s.StartCoroutine(scaled());
    s.StartCoroutine(real());
    Time::SetTimeScale(0);
    // Ten frames of 0.05 make 0.5 s of real time, well past the 0.1 s wait, while scaled time
    // gains nothing.
    for (int i = 0; i < 10; ++i) world.Frame(0.05);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    Time::SetTimeScale(1);
    // Three frames at normal scale add 0.15 s of scaled time, enough for the wait that had been
    // frozen.
    for (int i = 0; i < 3; ++i) world.Frame(0.05);
    EXPECT_TRUE(scaledDone);
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    for (bool destroy : {false, true}) {
        World world;
        auto& go = GameObject::Create("S");
        auto& s = go.AddComponent<Stepper>();
        s.StartCoroutine(MarkEveryFrame(s));
        world.Frame(0.02);
        world.Frame(0.02);
        size_t before = s.marks.size();
        // One mark from StartCoroutine plus one from each of the two frames.
        EXPECT_EQ(before, 3u);
        if (destroy) {
            Destroy(go);
            world.Frame(0.02);
            // The component is gone after this frame, so s must not be read here. Only the world
            // is asked, and the pass ends before the checks on s.marks.
            EXPECT_EQ(world.routineCount(), 0u);
            continue;
        }
        go.SetActive(false);
        world.Frame(0.02);
        world.Frame(0.02);
        EXPECT_EQ(s.marks.size(), before);
        go.SetActive(true);  // reactivation does not bring it back
        world.Frame(0.02);
        EXPECT_EQ(s.marks.size(), before);
        EXPECT_EQ(world.routineCount(), 0u);
    }
}

TEST(Routine, DisablingTheComponentDoesNotStopIt) {
    World world;
    auto& s = GameObject::Create("S").AddComponent<Stepper>();
    s.StartCoroutine(MarkEveryFrame(s));
    s.SetEnabled(false);
    world.Frame(0.02);
    // The first mark comes from StartCoroutine, the second from the frame that ran with the
    // component disabled.
    EXPECT_EQ(s.marks.size(), 2u);
}

TEST(Routine, RoutineThatDeactivatesItsOwnObjectEndsCleanly) {
    World world;
    auto& go = GameObject::Create("S");
    auto& s = go.AddComponent<Stepper>();
    int after = 0;
    auto r = [&]() -> Routine {
        co_await NextFrame();
        // This runs while the routine itself is executing. The body goes on to its next wait and
        // is not resumed from there, so the increment is not reached.
        go.SetActive(false);
        co_await NextFrame();
        ++after;
    };
    s.StartCoroutine(r());
    for (int i = 0; i < 4; ++i) world.Frame(0.02);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST(Routine, StartOnInactiveObjectIsRefused) {
    World world;
    LogCapture log;
    auto& go = GameObject::Create("S");
    auto& s = go.AddComponent<Stepper>();
    go.SetActive(false);
    auto h = s.StartCoroutine(MarkEveryFrame(s));
    EXPECT_FALSE(h);
    // The first mark precedes any wait, so an empty list proves the body was not entered. Calling
    // MarkEveryFrame(s) only creates the routine; running it is up to StartCoroutine.
    EXPECT_TRUE(s.marks.empty());
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST(Routine, ExceptionInFirstPartReachesTheCallerLaterOnesAreLogged) {
    World world;
    auto& s = GameObject::Create("S").AddComponent<Stepper>();
    auto failNow = []() -> Routine {
        throw std::runtime_error("boom now");
        // Not reached, but it makes the lambda a coroutine. Without it the throw would come from
        // the plain call to failNow(), before StartCoroutine is entered, and the check would pass
        // without testing it.
        co_return;
    };
    EXPECT_THROW(s.StartCoroutine(failNow()), std::runtime_error);
    LogCapture log;
    auto failLater = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom later");
    };
    s.StartCoroutine(failLater());
    // The second throw happens in here. It must not leave Frame, only show up in the log and end
    // the routine.
    world.Frame(0.02);
    EXPECT_TRUE(log.Contains("boom later"));
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST(Routine, AwaitingAChildRunsItToItsEndFirst) {
    World world;
    auto& s = GameObject::Create("S").AddComponent<Stepper>();
    std::vector<std::string> order;
    auto child = [&]() -> Routine {
        order.push_back("child start");
        co_await WaitForSeconds(0.1f);
        order.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        order.push_back("parent start");
        co_await child();
        order.push_back("parent end");
    };
    s.StartCoroutine(parent());
    EXPECT_EQ(order, (std::vector<std::string>{"parent start", "child start"}));
    // 0.2 s in all, so the child's 0.1 s wait is over and the parent has gone on.
    for (int i = 0; i < 10; ++i) world.Frame(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST(Routine, WaitUntilAndStopCoroutine) {
    World world;
    auto& s = GameObject::Create("S").AddComponent<Stepper>();
    bool flag = false;
    int reached = 0;
    auto r = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        ++reached;
    };
    s.StartCoroutine(r());
    world.Frame(0.02);
    EXPECT_EQ(reached, 0);
    flag = true;
    world.Frame(0.02);
    EXPECT_EQ(reached, 1);

    auto h = s.StartCoroutine(MarkEveryFrame(s));
    s.StopCoroutine(h);
    size_t n = s.marks.size();
    world.Frame(0.02);
    EXPECT_EQ(s.marks.size(), n);
}

TEST(Routine, StartedDuringUpdateFirstResumesNextFrame) {
    struct Starter : Stepper {
        bool started = false;
        void Update() override {
            // Update runs in both frames below, and a second routine would add marks of its own
            // and spoil the counts.
            if (started) return;
            started = true;
            StartCoroutine(MarkEveryFrame(*this));
        }
    };
    World world;
    auto& s = GameObject::Create("S").AddComponent<Starter>();
    world.Frame(0.02);
    // The only mark is the one made inside StartCoroutine. A second one here would mean the
    // routine was also resumed in the frame that started it.
    ASSERT_EQ(s.marks.size(), 1u);
    world.Frame(0.02);
    ASSERT_EQ(s.marks.size(), 2u);
    EXPECT_EQ(s.marks[1], s.marks[0] + 1);
}

}  // namespace
