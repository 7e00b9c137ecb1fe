/*
 * Runs an effect over time by calling a function with a progress value once a frame; the two
 * slides only supply a function that moves a container's height.
 */
#include "ui/UITween.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "ui/UIParts.h"

engine::Routine UITween::Run(float timer, Apply apply) {
    apply(0);
    // Also catches a NaN timer; the end value is then applied at once, without waiting a frame.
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

engine::Routine UITween::SlideIn(engine::Ref<engine::Transform> container, float timer) {
    // The reference is captured by value because the routine outlives this call.
    return Run(timer, [container](float t) { ui_parts::SetLocalY(container, Lerp(kAboveScreenY, 0, t)); });
}

engine::Routine UITween::SlideOut(engine::Ref<engine::Transform> container, float timer) {
    return Run(timer, [container](float t) { ui_parts::SetLocalY(container, Lerp(0, kAboveScreenY, t)); });
}
