/*
 * Drives a callback from 0 to 1 across frames, giving it both end values whatever the frame time.
 */
#include "ui/UITween.h"

#include <algorithm>

#include "engine/core/Time.h"

engine::Routine UITween::Run(float timer, Apply apply) {
    apply(0);
    // Negated so that a NaN timer also jumps straight to the end, as zero and negative ones do.
    if (!(timer > 0)) {
        apply(1);
        co_return;
    }
    float t = 0;
    while (t < 1) {
        t += engine::Time::deltaTime() / timer;
        apply(std::clamp(t, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    apply(1);
}
