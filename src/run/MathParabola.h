#pragma once
// The arc of a jump between roads.

#include "engine/core/Math.h"

struct MathParabola {
    // x and z run straight from start to end (t clamped to [0, 1]); y adds an arc that is
    // `height` above the straight line at t = 0.5 and back on it at t = 1. The arc term takes
    // t unclamped, so past 1 the point sinks below the line.
    static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t) {
        float c = t < 0 ? 0 : (t > 1 ? 1 : t);
        engine::Vector3 p = engine::Vector3::Lerp(start, end, c);
        p.y += -4 * height * t * t + 4 * height * t;
        return p;
    }
};
