/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into a rectangle and a local position, and
 * back. Sizes are worked out on demand: rect() asks the parent for its rectangle, and so on up to
 * the first parent that is not a RectTransform, so a change higher up shows at once. The screen
 * queries also depend on localToScreen_, so they are as fresh as the last value stored there.
 */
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
    // In a parent 800 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 780.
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

namespace engine::gui {

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower left corner and leaves the upper right where it is. With size 100, a centred
    // pivot and position 0, moving x from -50 to -70 gives size 120 and position -10, so the right
    // edge stays at 50.
    Vector2 offset = v - offsetMin();
    sizeDelta = sizeDelta - offset;
    anchoredPosition = anchoredPosition + Vector2{offset.x * (1 - pivot.x), offset.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta = sizeDelta + offset;
    anchoredPosition = anchoredPosition + Vector2{offset.x * pivot.x, offset.y * pivot.y};
}

Vector2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {pr.x + ax * pr.width, pr.y + ay * pr.height};
}

void RectTransform::SyncFromLocalPosition() {
    Vector3 lp = localPosition();
    // An exact comparison with the position last written, so an outside change to x or y counts as
    // a move. It has to run before WriteLocalPosition, which would overwrite that move.
    if (lp.x != laidOutPosition_.x || lp.y != laidOutPosition_.y)
        anchoredPosition = Vector2{lp.x, lp.y} - anchorReference();
}

void RectTransform::WriteLocalPosition() {
    Vector2 p = anchorReference() + anchoredPosition;
    Vector3 lp{p.x, p.y, localPosition().z};
    SetLocalPosition(lp);
    laidOutPosition_ = lp;
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    Rect r = rect();
    out[0] = localToScreen_.Apply({r.x, r.y});
    out[1] = localToScreen_.Apply({r.x, r.y + r.height});
    out[2] = localToScreen_.Apply({r.x + r.width, r.y + r.height});
    out[3] = localToScreen_.Apply({r.x + r.width, r.y});
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    Affine2D inv;
    // The point is taken back into local space, so a rotated rectangle is tested by its true
    // shape; a map that cannot be inverted contains no point.
    if (!localToScreen_.Invert(inv)) return false;
    Rect r = rect();
    return r.width > 0 && r.height > 0 && r.Contains(inv.Apply(p));
}

}  // namespace engine::gui
