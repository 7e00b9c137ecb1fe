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

// A page's container drops from above the canvas to its place and back, keeping x and z; a
// container that dies mid-slide is left alone.
TEST(UITween, SlideInAndOutMoveOnlyY) {
    engine::World world;
    world.Frame(0.25);
    auto& runner = engine::GameObject::Create("R").AddComponent<Runner>();
    auto& page = engine::GameObject::Create("Container");
    page.transform().SetLocalPosition({30, 5, 2});
    engine::Ref<engine::Transform> container(&page.transform());
    runner.StartCoroutine(UITween::SlideIn(container, 1));
    EXPECT_FLOAT_EQ(page.transform().localPosition().y, 1440);
    world.Frame(0.25);
    EXPECT_FLOAT_EQ(page.transform().localPosition().y, 960);
    for (int i = 0; i < 4; ++i) world.Frame(0.25);
    EXPECT_FLOAT_EQ(page.transform().localPosition().y, 0);
    runner.StartCoroutine(UITween::SlideOut(container, 0.5f));
    EXPECT_FLOAT_EQ(page.transform().localPosition().y, 960);
    for (int i = 0; i < 3; ++i) world.Frame(0.25);
    EXPECT_FLOAT_EQ(page.transform().localPosition().y, UITween::kAboveScreenY);
    EXPECT_FLOAT_EQ(page.transform().localPosition().x, 30);
    EXPECT_FLOAT_EQ(page.transform().localPosition().z, 2);

    runner.StartCoroutine(UITween::SlideIn(container, 1));
    engine::Destroy(&page);
    for (int i = 0; i < 6; ++i) world.Frame(0.25);  // no crash on the dead container
}

TEST(UITween, LerpKeepsEnds) {
    EXPECT_FLOAT_EQ(UITween::Lerp(3.0f, 7.0f, 0), 3);
    EXPECT_FLOAT_EQ(UITween::Lerp(3.0f, 7.0f, 1), 7);
    engine::Vector3 v = UITween::Lerp(engine::Vector3{0, 1920, 0}, engine::Vector3{0, 0, 0}, 0.25f);
    EXPECT_FLOAT_EQ(v.y, 1440);
}

}  // namespace
