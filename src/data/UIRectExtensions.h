#pragma once
// Anchor and pivot presets for interface rectangles, as the layout editor offers them.

#include "engine/gui/RectTransform.h"

enum class AnchorPresets {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottonCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,  // moves the rectangle, keeps its anchors
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
};

enum class PivotPresets {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

class UIRectExtensions {
public:
    // Anchored position = (offsetX, offsetY), then the preset's anchors.
    static void SetAnchor(engine::gui::RectTransform& rect, AnchorPresets preset, float offsetX = 0,
                          float offsetY = 0);
    static void SetPivot(engine::gui::RectTransform& rect, PivotPresets preset);
};
