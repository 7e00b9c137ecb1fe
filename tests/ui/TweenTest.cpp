/*
 * Checks the values a tween hands to its callback, frame by frame, and that interpolation hits
 * both ends. Each case runs in a fresh world with frames of 0.25 s: the first value comes from
 * StartCoroutine itself and the rest from one frame each. After the listed values, two more frames
 * must bring no further call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "ui/UITween.h"

namespace {

struct Runner : engine::Component {};

struct Case {
    const char* what;
    float timer;
    std::vector<float> expected;  // the value after the start call, then after each frame
};

TEST(UITween, ValuesPerFrameEndExactlyAndTimerZeroEndsAtOnce) {
    // For the clamped case the first step is 0.25 / 0.4 = 0.625; the second would be 1.25 and is
    // held at 1.
    const Case cases[] = {
        {"zero time", 0, {1}},
        {"negative time", -1, {1}},
        // frames of 0.25 s over 1 s: the start call already advances one frame's worth
        {"four frames", 1, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
        {"clamped", 0.4f, {0.625f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        engine::World world;
        world.Frame(0.25);  // deltaTime is one frame's length from here on
        auto& runner = engine::GameObject::Create("R").AddComponent<Runner>();
        // -1 lies outside the tween's range, so a start call that applied nothing would show up in
        // the first comparison.
        float value = -1;
        int applies = 0;
        runner.StartCoroutine(UITween::Run(c.timer, [&](float t) {
            value = t;
            ++applies;
        }));
        std::vector<float> seen{value};
        for (std::size_t i = 1; i < c.expected.size(); ++i) {
            world.Frame(0.25);
            seen.push_back(value);
        }
        ASSERT_EQ(seen.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.expected[i], 1e-4) << c.what << " " << i;
        const int before = applies;
        world.Frame(0.25);
        world.Frame(0.25);
        EXPECT_EQ(applies, before) << c.what << ": the routine has ended";
        EXPECT_FLOAT_EQ(value, 1) << c.what;
    }
}

TEST(UITween, LerpKeepsEnds) {
    EXPECT_FLOAT_EQ(UITween::Lerp(3.0f, 7.0f, 0), 3);
    EXPECT_FLOAT_EQ(UITween::Lerp(3.0f, 7.0f, 1), 7);
    engine::Vector3 v = UITween::Lerp(engine::Vector3{0, 1920, 0}, engine::Vector3{0, 0, 0}, 0.25f);
    EXPECT_FLOAT_EQ(v.y, 1440);
}

}  // namespace
