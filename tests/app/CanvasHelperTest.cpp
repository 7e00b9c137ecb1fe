/*
 * Checks that a safe area in pixels becomes panel anchors from 0 to 1, first through the static
 * function with given numbers, then through a live component that rewrites its panels when the
 * screen size changes.
 */
#include <gtest/gtest.h>

#include "data/CanvasHelper.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"

namespace {

TEST(CanvasHelper, PanelsCoverTheSafeAreaAndFollowScreenChanges) {
    engine::Vector2 min, max;
    // The area starts at y 100 and is 1700 high, so its top edge is 100 + 1700 = 1800 of 1920.
    CanvasHelper::SafeAreaAnchors({0, 100, 1080, 1700}, 1080, 1920, min, max);
    EXPECT_FLOAT_EQ(min.y, 100.0f / 1920);
    EXPECT_FLOAT_EQ(max.y, 1800.0f / 1920);
    CanvasHelper::SafeAreaAnchors({0, 0, 0, 0}, 0, 0, min, max);
    EXPECT_EQ(max, (engine::Vector2{1, 1})) << "a screen of no size keeps the panels whole";

    engine::World world;
    auto& panelGo = engine::GameObject::CreateWith<engine::gui::RectTransform>("Panel");
    auto* panel = static_cast<engine::gui::RectTransform*>(&panelGo.transform());
    panel->SetAnchors({0.2f, 0.2f}, {0.3f, 0.3f});
    auto& helper = engine::GameObject::Create("Helper").AddComponent<CanvasHelper>();
    helper.panels.emplace_back(panel);
    world.Frame(0.02);
    EXPECT_EQ(panel->anchorMin, (engine::Vector2{0, 0})) << "the safe area is the whole window here";
    EXPECT_EQ(panel->anchorMax, (engine::Vector2{1, 1}));
    panel->SetAnchors({0.2f, 0.2f}, {0.3f, 0.3f});
    world.Frame(0.02);
    EXPECT_EQ(panel->anchorMin, (engine::Vector2{0.2f, 0.2f})) << "nothing changed on screen: left alone";
    engine::Screen::SetSize(720, 1280);
    world.Frame(0.02);
    EXPECT_EQ(panel->anchorMin, (engine::Vector2{0, 0}));
    // Puts the size back so later tests start from 1080x1920.
    engine::Screen::SetSize(1080, 1920);
}

}  // namespace
