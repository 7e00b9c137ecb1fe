#pragma once
// Shared check of a screen on three phone shapes: every button shown is at least 120 canvas
// units tall and lies on the screen, and every text is at least size 40.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"

namespace layout_test {

// Checks the buttons and texts under root on each shape (buttons for which skip answers true
// are left out); returns how many buttons were checked on the last shape.
inline int CheckPhoneLayout(engine::GameObject& root, const std::string& what,
                            const std::function<bool(const engine::Transform&)>& skip = {}) {
    int shown = 0;
    for (auto size :
         {engine::Vector2{1080, 1920}, engine::Vector2{1080, 2340}, engine::Vector2{1536, 2048}}) {
        engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        engine::gui::Canvas::ForceUpdateCanvases();
        const float unit = size.y / 1920;  // pixels per canvas unit
        shown = 0;
        for (auto* b : root.GetComponentsInChildren<engine::gui::Button>()) {
            if (skip && skip(b->transform())) continue;
            engine::Vector2 c[4];
            static_cast<engine::gui::RectTransform&>(b->transform()).GetWorldCorners(c);
            const std::string where = what + " " + b->name() + " on " +
                                      std::to_string(static_cast<int>(size.x)) + "x" +
                                      std::to_string(static_cast<int>(size.y));
            EXPECT_GE(c[2].y - c[0].y, 120 * unit - 0.01f) << where;
            EXPECT_GE(c[0].x, -0.5f) << where;
            EXPECT_LE(c[2].x, size.x + 0.5f) << where;
            EXPECT_GE(c[0].y, -0.5f) << where;
            EXPECT_LE(c[2].y, size.y + 0.5f) << where;
            ++shown;
        }
        for (auto* t : root.GetComponentsInChildren<engine::gui::Text>())
            EXPECT_GE(t->fontSize, 40) << what << " " << t->name();
    }
    engine::Screen::SetSize(1080, 1920);
    return shown;
}

}  // namespace layout_test
