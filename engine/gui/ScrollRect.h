#pragma once
// A scroll view: dragging moves the content inside the viewport; on release it glides on
// (inertia, slowing by decelerationRate each second) and is held inside the viewport, either
// stopping at the edge (Clamped) or springing back (Elastic). onValueChanged gets the
// normalized position (0..1 per axis; vertical 1 is the top) whenever the content moves.
// The content must be a child of the viewport (the scroll view itself when no viewport is set).

#include "engine/core/Ref.h"
#include "engine/gui/Event.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/RectTransform.h"

namespace engine::gui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    ScrollRect() = default;
    ScrollRect(const ScrollRect& o)
        : Component(o),
          content(o.content),
          viewport(o.viewport),
          horizontal(o.horizontal),
          vertical(o.vertical),
          movementType(o.movementType),
          elasticity(o.elasticity),
          inertia(o.inertia),
          decelerationRate(o.decelerationRate) {}

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity{};
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
    void StopMovement() { velocity = {}; }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    RectTransform* View() const;
    bool Ready() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // grown to the view's size when smaller, about the pivot
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 p);
    void SetNormalizedAxis(float v, int axis);
    float ViewScale() const;

    bool dragging_ = false;
    Vector2 pointerStart_{};
    Vector2 contentStart_{};
    Vector2 prevPosition_{};
    bool hasPrev_ = false;
    Vector2 springVelocity_{};
};

}  // namespace engine::gui
