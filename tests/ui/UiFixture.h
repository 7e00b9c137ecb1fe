/*
 * Puts a UI test on a portrait screen and drives it one frame at a time. Input is queued first and
 * reaches the interface only when a step opens an input frame and runs the world once. The scene
 * loaders just bump a counter and leave a marker object, so a test can tell which scene was
 * loaded, and how often, without building the real one.
 */
#pragma once
// A world with the interface service made from its template and the two game scenes
// registered.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "ui/UISupport.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Reset();
        world.RegisterScene("1.Home", [this] {
            ++homeLoads;
            engine::GameObject::Create("HomeMarker");
        });
        world.RegisterScene("2.Game", [this] {
            ++gameLoads;
            engine::GameObject::Create("GameMarker");
        });
        ui = &UISupport::Create();
        Step();
    }
    void TearDown() override { engine::Input::Reset(); }

    void Step(double dt = 0.02) {
        engine::Input::BeginFrame();
        world.Frame(dt);
    }
    // With the default dt of 0.02, Steps(50) advances the world by one second.
    void Steps(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) Step(dt);
    }
    void Back() {
        engine::Input::QueueKey(engine::KeyCode::Escape);
        Step();
    }
    // Taps a point of the 1080x1920 canvas (origin at the bottom left).
    void Tap(float x, float y) {
        engine::gui::Canvas::ForceUpdateCanvases();
        engine::Input::QueuePointer(engine::PointerEvent::Down, {x, y});
        engine::Input::QueuePointer(engine::PointerEvent::Up, {x, y});
        Step();
        Step();
    }
    // Counts direct children only, so objects nested inside a popup add nothing.
    std::size_t PopupCount() const { return ui->popupParent->children().size(); }

    engine::World world;
    UISupport* ui = nullptr;
    int homeLoads = 0, gameLoads = 0;
};

}  // namespace uitest
