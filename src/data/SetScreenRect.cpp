/*
 * Applies one of four sizing rules when the component starts and writes the result into the
 * object's own rectangle. FILL copies the parent's size, FIT works from the screen metrics in
 * GSetting, and the last two set one axis to the screen and leave the other alone. The metrics
 * must be filled in before Start runs, as nothing here applies them again later.
 */
#include "data/SetScreenRect.h"

#include <string>

#include "data/GSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using engine::gui::RectTransform;

void SetScreenRect::Start() {
    rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) {
        engine::Log("SetScreenRect: " + name() + " is not an interface object");
        return;
    }
    switch (rectType) {
        case RectType::FILL:
            // A rectangle without a parent keeps its size.
            if (RectTransform* parent = rect->parentRect()) {
                engine::Rect r = parent->rect();
                rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, r.width);
                rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, r.height);
            }
            break;
        case RectType::FIT:
            // WidthRatio divides both sizes in the tall-screen branch, so zero or less would give
            // infinite or negative sizes; the rectangle is left as it was.
            if (GSetting::WidthRatio <= 0) {
                engine::Log("SetScreenRect: screen metrics are not set");
                break;
            }
            // Up to 16:9 the canvas is as wide as the screen; taller screens keep the reference
            // width and grow in height.
            if (GSetting::ScreenRatio <= 1.7777778f)
                rect->sizeDelta = {GSetting::ScreenWidth, GSetting::ScreenHeight * GSetting::WidthRatio};
            else
                rect->sizeDelta = {1080 / GSetting::WidthRatio,
                                   GSetting::ScreenHeight / GSetting::WidthRatio};
            break;
        case RectType::FILL_X:
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, GSetting::ScreenWidth);
            break;
        case RectType::FILL_Y:
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, GSetting::ScreenHeight);
            break;
        default:
            engine::Log("SetScreenRect: unknown rect type " + std::to_string(static_cast<int>(rectType)));
    }
}
