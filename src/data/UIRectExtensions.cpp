/*
 * Turns a preset into numbers by looking it up in a constant table, one for anchors and one for
 * pivots, and copies them into the rectangle. Both setters go through PresetRow, which logs a
 * failed lookup and hands back null. The rows must stay in the order of the enum values in the
 * header, since a moved row would silently give another preset's layout.
 */
#include "data/UIRectExtensions.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "data/EnumTable.h"
#include "engine/core/Log.h"

using engine::Vector2;
using engine::gui::RectTransform;

namespace {

using Anchors = std::optional<std::pair<Vector2, Vector2>>;

// (minimum, maximum) by preset; nothing for BottomStretch, which keeps the anchors.
constexpr std::array<Anchors, 17> kAnchors = {
    Anchors{{{0, 1}, {0, 1}}},              // TopLeft
    Anchors{{{0.5f, 1}, {0.5f, 1}}},        // TopCenter
    Anchors{{{1, 1}, {1, 1}}},              // TopRight
    Anchors{{{0, 0.5f}, {0, 0.5f}}},        // MiddleLeft
    Anchors{{{0.5f, 0.5f}, {0.5f, 0.5f}}},  // MiddleCenter
    Anchors{{{1, 0.5f}, {1, 0.5f}}},        // MiddleRight
    Anchors{{{0, 0}, {0, 0}}},              // BottomLeft
    Anchors{{{0.5f, 0}, {0.5f, 0}}},        // BottonCenter
    Anchors{{{1, 0}, {1, 0}}},              // BottomRight
    Anchors{},                              // BottomStretch
    Anchors{{{0, 0}, {0, 1}}},              // VertStretchLeft
    Anchors{{{1, 0}, {1, 1}}},              // VertStretchRight
    Anchors{{{0.5f, 0}, {0.5f, 1}}},        // VertStretchCenter
    Anchors{{{0, 1}, {1, 1}}},              // HorStretchTop
    Anchors{{{0, 0.5f}, {1, 0.5f}}},        // HorStretchMiddle
    Anchors{{{0, 0}, {1, 0}}},              // HorStretchBottom
    Anchors{{{0, 0}, {1, 1}}},              // StretchAll
};

// Pivot by preset.
constexpr std::array<Vector2, 9> kPivots = {
    Vector2{0, 1},    Vector2{0.5f, 1},    Vector2{1, 1},     // TopLeft, TopCenter, TopRight
    Vector2{0, 0.5f}, Vector2{0.5f, 0.5f}, Vector2{1, 0.5f},  // MiddleLeft, MiddleCenter, MiddleRight
    Vector2{0, 0},    Vector2{0.5f, 0},    Vector2{1, 0},     // BottomLeft, BottomCenter, BottomRight
};

// The result points into the table itself, so it stays valid after the call and must not be freed.
template <class Row, std::size_t N, class E>
const Row* PresetRow(const std::array<Row, N>& table, E preset, const char* what) {
    const Row* row = RowOf(table, preset);
    if (!row)
        engine::Log(std::string("UIRectExtensions: unknown ") + what + " preset " +
                    std::to_string(static_cast<int>(preset)));
    return row;
}

}  // namespace

void UIRectExtensions::SetAnchor(RectTransform& rect, AnchorPresets preset, float offsetX, float offsetY) {
    rect.anchoredPosition = {offsetX, offsetY};
    const Anchors* anchors = PresetRow(kAnchors, preset, "anchor");
    // Two cases keep the old anchors: a null pointer for an unknown preset, and an empty row for
    // BottomStretch. In both, the position set above has already changed.
    if (anchors && *anchors) {
        rect.anchorMin = (*anchors)->first;
        rect.anchorMax = (*anchors)->second;
    }
}

void UIRectExtensions::SetPivot(RectTransform& rect, PivotPresets preset) {
    // An unknown preset leaves the current pivot as it was.
    if (const Vector2* pivot = PresetRow(kPivots, preset, "pivot")) rect.pivot = *pivot;
}
