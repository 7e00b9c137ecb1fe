#include "data/UIRectExtensions.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"

using engine::Vector2;
using engine::gui::RectTransform;

namespace {

// (minimum, maximum) of a preset; nothing for BottomStretch, which keeps the anchors.
std::optional<std::pair<Vector2, Vector2>> AnchorsOf(AnchorPresets preset) {
    switch (preset) {
        case AnchorPresets::TopLeft:
            return {{{0, 1}, {0, 1}}};
        case AnchorPresets::TopCenter:
            return {{{0.5f, 1}, {0.5f, 1}}};
        case AnchorPresets::TopRight:
            return {{{1, 1}, {1, 1}}};
        case AnchorPresets::MiddleLeft:
            return {{{0, 0.5f}, {0, 0.5f}}};
        case AnchorPresets::MiddleCenter:
            return {{{0.5f, 0.5f}, {0.5f, 0.5f}}};
        case AnchorPresets::MiddleRight:
            return {{{1, 0.5f}, {1, 0.5f}}};
        case AnchorPresets::BottomLeft:
            return {{{0, 0}, {0, 0}}};
        case AnchorPresets::BottonCenter:
            return {{{0.5f, 0}, {0.5f, 0}}};
        case AnchorPresets::BottomRight:
            return {{{1, 0}, {1, 0}}};
        case AnchorPresets::BottomStretch:
            return std::nullopt;
        case AnchorPresets::VertStretchLeft:
            return {{{0, 0}, {0, 1}}};
        case AnchorPresets::VertStretchRight:
            return {{{1, 0}, {1, 1}}};
        case AnchorPresets::VertStretchCenter:
            return {{{0.5f, 0}, {0.5f, 1}}};
        case AnchorPresets::HorStretchTop:
            return {{{0, 1}, {1, 1}}};
        case AnchorPresets::HorStretchMiddle:
            return {{{0, 0.5f}, {1, 0.5f}}};
        case AnchorPresets::HorStretchBottom:
            return {{{0, 0}, {1, 0}}};
        case AnchorPresets::StretchAll:
            return {{{0, 0}, {1, 1}}};
    }
    engine::Log("UIRectExtensions: unknown anchor preset " + std::to_string(static_cast<int>(preset)));
    return std::nullopt;
}

std::optional<Vector2> PivotOf(PivotPresets preset) {
    switch (preset) {
        case PivotPresets::TopLeft:
            return Vector2{0, 1};
        case PivotPresets::TopCenter:
            return Vector2{0.5f, 1};
        case PivotPresets::TopRight:
            return Vector2{1, 1};
        case PivotPresets::MiddleLeft:
            return Vector2{0, 0.5f};
        case PivotPresets::MiddleCenter:
            return Vector2{0.5f, 0.5f};
        case PivotPresets::MiddleRight:
            return Vector2{1, 0.5f};
        case PivotPresets::BottomLeft:
            return Vector2{0, 0};
        case PivotPresets::BottomCenter:
            return Vector2{0.5f, 0};
        case PivotPresets::BottomRight:
            return Vector2{1, 0};
    }
    engine::Log("UIRectExtensions: unknown pivot preset " + std::to_string(static_cast<int>(preset)));
    return std::nullopt;
}

}  // namespace

void UIRectExtensions::SetAnchor(RectTransform& rect, AnchorPresets preset, float offsetX, float offsetY) {
    rect.anchoredPosition = {offsetX, offsetY};
    if (auto anchors = AnchorsOf(preset)) {
        rect.anchorMin = anchors->first;
        rect.anchorMax = anchors->second;
    }
}

void UIRectExtensions::SetPivot(RectTransform& rect, PivotPresets preset) {
    if (auto pivot = PivotOf(preset)) rect.pivot = *pivot;
}
