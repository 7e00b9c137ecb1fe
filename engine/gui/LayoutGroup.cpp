/*
 * Works out sizes and positions for the children of a layout group and writes them into each
 * child's RectTransform. PreferredSize gathers wishes from the content, going down through nested
 * groups by way of their Preferred, while Arrange takes the rectangle as it stands and hands out
 * its space. Both start from LayoutChildren, so they agree on which children count and in what
 * order. Nothing is remembered between calls, so a rectangle needs its final size before Arrange
 * runs on it, and a nested group should be arranged after its parent has placed it.
 */
#include "engine/gui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/gui/Graphic.h"

namespace engine::gui {

namespace {

// A negative result means not set, so callers test for above zero or take the maximum with zero.
float Flexible(RectTransform& rt, int axis) {
    if (auto* le = rt.gameObject().GetComponent<LayoutElement>(); le && le->enabled())
        return axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    return -1;
}

float CurrentSize(const RectTransform& rt, int axis) {
    Rect r = rt.rect();
    return axis == 0 ? r.width : r.height;
}

// Fractions of leftover space before a child (0 start, 0.5 middle, 1 end) on an axis.
float AlignmentOn(TextAnchor a, int axis) {
    // Relies on the anchor values running in rows of three: value 5 gives column 2 and row 1, so 1
    // across and 0.5 down.
    int col = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    return axis == 0 ? col * 0.5f : row * 0.5f;  // rows run from the top
}

// Puts a child's rectangle at (x from the left, y down from the top) of the parent's inner
// area with this size, anchored at the top left as a driven child is.
void Place(RectTransform& parent, RectTransform& child, float x, float y, float w, float h) {
    (void)parent;
    // With both anchors on one point the anchored span is zero, so the sizeDelta set next is the
    // child's full size.
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = {w, h};
    // Positions the pivot, and y runs up, hence the minus. For x 10, y 20, a 100 by 40 child and a
    // centred pivot this gives (60, -40).
    child.anchoredPosition = {x + w * child.pivot.x, -(y + h * (1 - child.pivot.y))};
}

}  // namespace

std::vector<RectTransform*> LayoutChildren(RectTransform& rect) {
    std::vector<RectTransform*> out;
    for (Transform* t : rect.children()) {
        auto* r = dynamic_cast<RectTransform*>(t);
        if (!r || !r->gameObject().activeSelf()) continue;
        // A disabled LayoutElement cannot take its object out of the layout.
        if (auto* le = r->gameObject().GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout)
            continue;
        out.push_back(r);
    }
    return out;
}

float PreferredSize(RectTransform& rt, int axis) {
    GameObject& go = rt.gameObject();
    if (auto* le = go.GetComponent<LayoutElement>(); le && le->enabled()) {
        float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (p >= 0) return p;
    }
    // An enabled group's answer is final, whereas a negative size from the element above or the
    // graphic below falls through to the next source.
    if (auto* g = go.GetComponent<LayoutGroup>(); g && g->enabled()) return g->Preferred(rt, axis);
    if (auto* gr = go.GetComponent<Graphic>(); gr && gr->enabled()) {
        float p = gr->preferredSize(axis);
        if (p >= 0) return p;
    }
    return CurrentSize(rt, axis);
}

float HorizontalOrVerticalLayoutGroup::Preferred(RectTransform& rect, int axis) {
    int main = vertical_ ? 1 : 0;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    auto kids = LayoutChildren(rect);
    float total = 0;
    for (RectTransform* k : kids) {
        float s = control ? PreferredSize(*k, axis) : CurrentSize(*k, axis);
        s *= axis == 0 ? k->localScale().x : k->localScale().y;
        // Sizes add up along the stacking axis and the largest counts across it. Unscaled heights
        // 30 and 50 with spacing 10 and padding 5 at each end ask for 100 in a vertical group.
        total = axis == main ? total + s : std::max(total, s);
    }
    // The size is unsigned, so without the test an empty group would wrap round to a huge gap
    // count.
    if (axis == main && kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
    return total + (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& rect) {
    auto kids = LayoutChildren(rect);
    if (kids.empty()) return;
    Rect r = rect.rect();
    float inner[2] = {r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    int main = vertical_ ? 1 : 0, cross = 1 - main;
    bool control[2] = {childControlWidth, childControlHeight};
    bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    std::vector<float> sizeMain(kids.size()), sizeCross(kids.size()), flex(kids.size());
    float total = 0, totalFlex = 0;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        RectTransform& k = *kids[i];
        sizeMain[i] = control[main] ? PreferredSize(k, main) : CurrentSize(k, main);
        float c = control[cross] ? PreferredSize(k, cross) : CurrentSize(k, cross);
        // A child is stretched across the stack where the group controls that size; otherwise it
        // keeps its own and is aligned.
        if (control[cross] && (expand[cross] || Flexible(k, cross) > 0)) c = inner[cross];
        sizeCross[i] = c;
        // Force expand gives a weight of at least 1, and an unset flexible size of -1 counts as 0.
        flex[i] = std::max(Flexible(k, main), expand[main] ? 1.0f : 0.0f);
        total += sizeMain[i];
        totalFlex += flex[i];
    }
    float spacingNow = spacing;
    float gaps = spacing * static_cast<float>(kids.size() - 1);
    // When this is negative the children keep their sizes and run past the far edge, as nothing
    // below shrinks them.
    float leftover = inner[main] - total - gaps;
    float start = 0;
    if (leftover > 0) {
        if (control[main] && totalFlex > 0) {
            // Weights 1 and 2 split a leftover of 60 into 20 and 40.
            for (std::size_t i = 0; i < kids.size(); ++i) sizeMain[i] += leftover * flex[i] / totalFlex;
        } else if (!control[main] && expand[main] && kids.size() > 0) {
            // Sizes stay; the children spread out over the space evenly.
            float share = leftover / static_cast<float>(kids.size());
            // Three children and a leftover of 90 give a share of 30: 15 before the first, 30 more
            // in each gap and 15 after the last.
            start = share * 0.5f;
            spacingNow += share;
        } else {
            start = leftover * AlignmentOn(childAlignment, main);
        }
    }
    float pos = start;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        // Negative for a child larger than the inner area, so a centred one sticks out equally on
        // both sides.
        float crossOffset = (inner[cross] - sizeCross[i]) * AlignmentOn(childAlignment, cross);
        float w = main == 0 ? sizeMain[i] : sizeCross[i];
        float h = main == 0 ? sizeCross[i] : sizeMain[i];
        float x = padding.left + (main == 0 ? pos : crossOffset);
        float y = padding.top + (main == 1 ? pos : crossOffset);
        Place(rect, *kids[i], x, y, w, h);
        pos += sizeMain[i] + spacingNow;
    }
}

void GridLayoutGroup::Shape(RectTransform& rect, int count, int& columns, int& rows) const {
    int n = std::max(1, count);
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        // Rounds up: 7 children in 3 columns take 3 rows, and no children take 0.
        rows = (count + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (count + rows - 1) / rows;
    } else {
        float width = rect.rect().width - padding.left - padding.right;
        // One spacing is added to the width because n columns have n - 1 gaps. Width 320 with
        // cells of 100 and spacing 10 gives 330 / 110, so 3 columns; the small extra keeps
        // rounding from losing a column that fits exactly.
        columns = cellSize.x + spacing.x > 0
                      ? static_cast<int>(std::floor((width + spacing.x + 1e-3f) / (cellSize.x + spacing.x)))
                      : 1;
        columns = std::clamp(columns, 1, n);
        rows = (count + columns - 1) / columns;
    }
}

// Under the flexible constraint even the height depends on rect's current width, through Shape.
float GridLayoutGroup::Preferred(RectTransform& rect, int axis) {
    int count = static_cast<int>(LayoutChildren(rect).size());
    int columns = 1, rows = 1;
    Shape(rect, count, columns, rows);
    if (axis == 0) {
        float w = columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
        return w + padding.left + padding.right;
    }
    float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return h + padding.top + padding.bottom;
}

void GridLayoutGroup::Arrange(RectTransform& rect) {
    auto kids = LayoutChildren(rect);
    if (kids.empty()) return;
    int columns = 1, rows = 1;
    Shape(rect, static_cast<int>(kids.size()), columns, rows);
    // Two children under five fixed columns make a block two cells wide, and alignment then works
    // on that block.
    int usedCols = std::min(columns, static_cast<int>(kids.size()));
    int usedRows = std::min(rows, static_cast<int>(kids.size()));
    Rect r = rect.rect();
    float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
    float gridW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float gridH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    float startX = padding.left + (innerW - gridW) * AlignmentOn(childAlignment, 0);
    float startY = padding.top + (innerH - gridH) * AlignmentOn(childAlignment, 1);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        int idx = static_cast<int>(i);
        // With 3 columns, index 4 filling rows first lands in column 1, row 1. Neither divisor can
        // be 0, as Shape gives at least 1 of each once there is a child.
        int col = startAxis == Axis::Horizontal ? idx % columns : idx / rows;
        int row = startAxis == Axis::Horizontal ? idx / columns : idx % rows;
        Place(rect, *kids[i], startX + col * (cellSize.x + spacing.x),
              startY + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

void ContentSizeFitter::Fit(RectTransform& rect) {
    if (horizontalFit != FitMode::Unconstrained)
        rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, PreferredSize(rect, 0));
    // Comes after the width, since a flexible grid's height follows from the width just set.
    if (verticalFit != FitMode::Unconstrained)
        rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, PreferredSize(rect, 1));
}

}  // namespace engine::gui
