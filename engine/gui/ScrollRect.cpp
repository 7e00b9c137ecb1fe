/*
 * Moves a content rectangle under a view in answer to drags, glides and set positions. The drag
 * handlers place the content directly, while LateUpdate measures the drag's speed, runs the glide
 * or spring after release and reports changes. Both lean on CalculateOffset, which says how far
 * the content must shift to cover the view again, and write through SetContentPosition. The bounds
 * helpers dereference content and the view unchecked, so their callers test Ready first.
 */
#include "engine/gui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine::gui {

namespace {

// Softens an overshoot so that it keeps its sign and stays below viewSize however far the pointer
// goes. An overshoot of 100 in a view of 400 comes out at about 48.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target, as game engines commonly do it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps an elasticity of 0 from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    // A cheap approximation of e to the power -x, which stays stable for long frames.
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // The step went past the target, so it lands there and the spring speed drops to zero instead
    // of swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

bool ScrollRect::Ready() const {
    return content && View();
}

float ScrollRect::ViewScale() const {
    RectTransform* v = View();
    // The determinant is an area scale, so its root is pixels per unit: a uniform scale of 2 has
    // determinant 4 and gives 2. A collapsed view falls back to 1, as OnDrag divides by this.
    float s = v ? std::sqrt(std::fabs(v->localToScreen().determinant())) : 1;
    return s > 1e-6f ? s : 1;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Rect r = View()->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform& c = *content;
    Rect r = c.rect();
    Vector3 s = c.localScale();
    // In the space of the content's parent, which matches ViewBounds when that parent is the view.
    Vector2 pivotPos = c.anchorReference() + c.anchoredPosition;
    Bounds b{{pivotPos.x + r.x * s.x, pivotPos.y + r.y * s.y},
             {pivotPos.x + (r.x + r.width) * s.x, pivotPos.y + (r.y + r.height) * s.y}};
    Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float extra = Get(view.size(), axis) - Get(b.size(), axis);
        if (extra > 0) {
            float pivot = Get(c.pivot, axis);
            // A content 300 high in a view of 400 with its pivot at the top grows 100 downwards,
            // so it rests against the top edge.
            Set(b.min, axis, Get(b.min, axis) - extra * pivot);
            Set(b.max, axis, Get(b.max, axis) + extra * (1 - pivot));
        }
    }
    return b;
}

// Delta is a planned move from the content's present place. If it would open a gap of 30 at the
// low edge, the result is -30. Content bounds are at least as large as the view, so two opposite
// edges cannot both have a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), cb = ContentBounds();
    bool enabledAxes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabledAxes[axis]) continue;
        float mn = Get(cb.min, axis) + Get(delta, axis), mx = Get(cb.max, axis) + Get(delta, axis);
        if (mn > Get(view.min, axis) + 1e-3f)
            Set(offset, axis, Get(view.min, axis) - mn);
        else if (mx < Get(view.max, axis) - 1e-3f)
            Set(offset, axis, Get(view.max, axis) - mx);
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    if (!horizontal) p.x = content->anchoredPosition.x;
    if (!vertical) p.y = content->anchoredPosition.y;
    content->anchoredPosition = p;
    // Keep localPosition in step now, so the layout pass does not read it as a move.
    Vector2 lp = content->anchorReference() + p;
    Vector3 old = content->localPosition();
    // Uses the same reference as SyncFromLocalPosition, which would therefore work back to the
    // same p.
    content->SetLocalPosition({lp.x, lp.y, old.z});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!Ready() || !isActiveAndEnabled()) return;
    dragging_ = true;
    pointerStart_ = e.position;
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !Ready()) return;
    // Measured from where the drag began and not from the last event, so rounding and edge
    // corrections do not build up.
    Vector2 delta = (e.position - pointerStart_) / ViewScale();
    Vector2 position = contentStart_ + delta;
    Vector2 offset = CalculateOffset(position - content->anchoredPosition);
    // Puts the content exactly on the edge; an elastic view then gives back the softened part, so
    // an overshoot of 100 shows as about 48 in a view of 400.
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!Ready()) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // The offset counts as well as the velocity, because content left outside at rest must still
    // be brought back.
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0) && dt > 0) {
        Vector2 position = content->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float v = Get(velocity, axis);
            // Past the edge the spring takes over with its own velocity and ends the glide. Its
            // target is the present position plus the offset, which is the edge itself.
            if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
                float sv = Get(springVelocity_, axis);
                float p = SmoothDamp(Get(position, axis), Get(position, axis) + Get(offset, axis), sv,
                                     elasticity, dt);
                Set(springVelocity_, axis, sv);
                Set(position, axis, p);
                Set(velocity, axis, 0);
            } else if (inertia) {
                Set(springVelocity_, axis, 0);
                // The power makes the slowdown independent of frame rate: with a rate of 0.135, a
                // speed of 1000 is 135 after one second however it is divided into frames.
                v *= std::pow(decelerationRate, dt);
                // Below one unit per second the glide ends, as multiplying alone would not reach
                // zero.
                if (std::fabs(v) < 1) v = 0;
                Set(velocity, axis, v);
                Set(position, axis, Get(position, axis) + v * dt);
            } else {
                Set(velocity, axis, 0);
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 o = CalculateOffset(position - content->anchoredPosition);
            position = position + o;
            if (o.x != 0) velocity.x = 0;
            if (o.y != 0) velocity.y = 0;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vector2 now = (content->anchoredPosition - prevPosition_) / dt;
        // Blends towards the speed of this frame: 0.02 seconds takes a fifth of the difference.
        // Holding the pointer still lets the speed fade, so a release after a pause hardly glides.
        float k = std::min(1.0f, dt * 10);
        velocity = velocity + (now - velocity) * k;
    }
    Vector2 pos = content->anchoredPosition;
    // The first frame has nothing to compare with and stays silent. As pos was read before the
    // call, a handler that moves the content causes another event next frame.
    if (hasPrev_ && !(pos == prevPosition_)) onValueChanged.Invoke(normalizedPosition());
    prevPosition_ = pos;
    hasPrev_ = true;
}

Vector2 ScrollRect::normalizedPosition() {
    if (!Ready()) return {};
    Bounds view = ViewBounds(), cb = ContentBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float range = Get(cb.size(), axis) - Get(view.size(), axis);
        if (range <= 1e-3f)
            Set(out, axis, Get(view.min, axis) > Get(cb.min, axis) ? 1.0f : 0.0f);
        else
            Set(out, axis, (Get(view.min, axis) - Get(cb.min, axis)) / range);
    }
    return out;
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    if (!Ready()) return;
    Bounds view = ViewBounds(), cb = ContentBounds();
    float range = Get(cb.size(), axis) - Get(view.size(), axis);
    // The same sum backwards: with that view and content, 0.5 wants the low edge at -300, so the
    // content moves by -150. The value is not clamped here.
    float wantMin = Get(view.min, axis) - value * range;
    Vector2 p = content->anchoredPosition;
    Set(p, axis, Get(p, axis) + wantMin - Get(cb.min, axis));
    bool h = horizontal, v = vertical;
    horizontal = vertical = true;  // a set position moves the content whatever the drag axes
    SetContentPosition(p);
    horizontal = h;
    vertical = v;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

}  // namespace engine::gui
