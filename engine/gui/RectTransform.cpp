#include "engine/gui/RectTransform.h"

namespace engine::gui {

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

Vector2 RectTransform::parentSize() const {
    const RectTransform* p = parentRect();
    if (!p) return {};
    Rect r = p->rect();
    return {r.width, r.height};
}

Rect RectTransform::rect() const {
    Vector2 span = parentSize();
    float w = sizeDelta.x + span.x * (anchorMax.x - anchorMin.x);
    float h = sizeDelta.y + span.y * (anchorMax.y - anchorMin.y);
    return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 span = parentSize();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - span.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - span.y * (anchorMax.y - anchorMin.y);
}

}  // namespace engine::gui
