#pragma once
// The transform of an interface object: a rectangle placed relative to its parent's rectangle.
// Anchors are fractions of the parent's rectangle; when they differ on an axis the rectangle
// stretches with the parent on that axis and sizeDelta is what it adds to the anchored span.
// Make one with GameObject::CreateWith<RectTransform>(name, parent).

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/gui/Affine2D.h"

namespace engine::gui {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    ~RectTransform() override = default;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Offset of the pivot from the anchors' reference point, in the parent's units.
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // The rectangle in local units, with the pivot at the origin.
    Rect rect() const;
    // Sets the size on one axis, keeping the anchors: only sizeDelta changes.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The parent's rectangle size, or zero when the parent is not an interface object.
    Vector2 parentSize() const;
    // The parent as an interface object, or nullptr.
    RectTransform* parentRect() const;

    // Corners of the rectangle relative to the anchor corners (lower left, upper right).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Where the pivot sits in the parent's space (parent's pivot at the origin) before
    // anchoredPosition is added.
    Vector2 anchorReference() const;

    // Set by the canvas's layout pass (Canvas::UpdateLayout): the map from this rectangle's
    // local space to screen pixels (origin bottom left), and whether it is drawn this frame.
    const Affine2D& localToScreen() const { return localToScreen_; }
    // Screen-pixel corners: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vector2 out[4]) const;
    // Whether the screen point (origin bottom left) falls inside the rectangle.
    bool ContainsScreenPoint(Vector2 p) const;

private:
    friend class Canvas;
    // localPosition follows anchoredPosition after each layout pass; a change made to
    // localPosition (or position) in between moves anchoredPosition instead.
    void SyncFromLocalPosition();
    void WriteLocalPosition();
    Vector3 laidOutPosition_{};
    Affine2D localToScreen_;
};

}  // namespace engine::gui
