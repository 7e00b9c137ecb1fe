#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

// The one timed routine every fade, move and scale of the interface uses: t runs from 0 by
// frame time / timer, the value follows linearly, and the end value is set exactly at the end.
class UITween {
public:
    using Apply = std::function<void(float t)>;
    static engine::Routine Run(float timer, Apply apply);
    // A page's container drops in from just above the 1920-high canvas, and goes back up.
    static engine::Routine SlideIn(engine::Ref<engine::Transform> container, float timer);
    static engine::Routine SlideOut(engine::Ref<engine::Transform> container, float timer);
    static constexpr float kAboveScreenY = 1920;

    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
        return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
    }
};
