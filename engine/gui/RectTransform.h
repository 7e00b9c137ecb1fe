#pragma once
// The transform of an interface object: a rectangle placed relative to its parent's rectangle.
// Anchors are fractions of the parent's rectangle; when they differ on an axis the rectangle
// stretches with the parent on that axis and sizeDelta is what it adds to the anchored span.
// Make one with GameObject::CreateWith<RectTransform>(name, parent).

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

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
};

}  // namespace engine::gui
