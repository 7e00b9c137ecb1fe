/*
 * Base for the GUI tests: SetUp sizes the screen and builds the canvas, the Make functions add
 * elements below it, and Step and Tap run input through whole frames. Make takes sizes in canvas
 * units, while Tap and ScreenRect use screen pixels. The two agree on the default 1080x1920
 * screen.
 */
#pragma once
// A world with one canvas on a screen of a chosen size, and a stepped touch.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"

namespace guitest {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::gui::RectTransform;

class GuiFixture : public ::testing::Test {
protected:
    void SetUp() override { UseScreen(1080, 1920); }
    // Screen size and queued input are static state outside the fixture, so they are put back for
    // the next test.
    void TearDown() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Reset();
    }

    void UseScreen(int w, int h) {
        engine::Screen::SetSize(w, h);
        engine::Input::Reset();
        // A second call within a test keeps the canvas and its children and lays them out again
        // for the new size.
        if (!canvas) {
            GameObject& go = GameObject::CreateWith<RectTransform>("Canvas");
            canvas = &go.AddComponent<engine::gui::Canvas>();
        }
        canvas->UpdateLayout();
    }

    RectTransform& Make(const std::string& name, RectTransform* parent = nullptr, Vector2 size = {100, 100}) {
        // A null parent means the canvas root, so UseScreen must have run first.
        GameObject& go = GameObject::CreateWith<RectTransform>(name, parent ? parent : root());
        auto& rt = static_cast<RectTransform&>(go.transform());
        rt.sizeDelta = size;
        return rt;
    }
    engine::gui::Image& MakeImage(const std::string& name, RectTransform* parent = nullptr,
                                  Vector2 size = {100, 100}) {
        return Make(name, parent, size).gameObject().AddComponent<engine::gui::Image>();
    }
    engine::gui::Button& MakeButton(const std::string& name, int& clicks, RectTransform* parent = nullptr,
                                    Vector2 size = {100, 100}) {
        auto& img = MakeImage(name, parent, size);
        auto& b = img.gameObject().AddComponent<engine::gui::Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    RectTransform* root() { return canvas->rectTransform(); }

    // Screen rectangle (pixels, origin bottom left) of an element after a layout pass.
    Rect ScreenRect(RectTransform& rt) {
        // Forces layout so that changes made since the last frame are counted in the corners.
        engine::gui::Canvas::ForceUpdateCanvases();
        Vector2 c[4];
        rt.GetWorldCorners(c);
        // Corner 0 is the lower left and corner 2 the upper right, so their difference is the
        // size.
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }

    void Step(double dt = 0.02) {
        engine::Input::BeginFrame();
        world.Frame(dt);
    }
    void Tap(Vector2 screen) {
        engine::Input::QueuePointer(engine::PointerEvent::Down, screen);
        engine::Input::QueuePointer(engine::PointerEvent::Up, screen);
        // Both events are queued before the first frame, and callers can check results without a
        // further Step.
        Step();
        Step();
    }

    engine::World world;
    engine::gui::Canvas* canvas = nullptr;
};

}  // namespace guitest
