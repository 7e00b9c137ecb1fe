#pragma once
// Automatic layout: a group arranges its active children (vertical and horizontal stacks, a
// grid), a content size fitter gives an object the size its content wants, and a layout
// element overrides what a child asks for. Applied by the canvas's layout pass.

#include "engine/core/Component.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/TextLayout.h"

namespace engine::gui {

using TextAnchor = render::TextAnchor;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Component {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;
    bool ignoreLayout = false;
    float preferredWidth = -1;  // < 0: not set
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

class LayoutGroup : public Component {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children inside rect's current size.
    virtual void Arrange(RectTransform& rect) = 0;
    // The size the children ask for on an axis (0 horizontal, 1 vertical), padding included.
    virtual float Preferred(RectTransform& rect, int axis) = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void Arrange(RectTransform& rect) override;
    float Preferred(RectTransform& rect, int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Axis startAxis = Axis::Horizontal;  // fill rows first, or columns first
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Arrange(RectTransform& rect) override;
    float Preferred(RectTransform& rect, int axis) override;

private:
    void Shape(RectTransform& rect, int count, int& columns, int& rows) const;
};

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Fit(RectTransform& rect);
};

// What an element asks for on an axis: a layout element's preferred size, its group's,
// its graphic's (text, sprite), else its current size.
float PreferredSize(RectTransform& rect, int axis);
// The children a group arranges: active, interface objects, not ignoring layout.
std::vector<RectTransform*> LayoutChildren(RectTransform& rect);

}  // namespace engine::gui
