#pragma once
// Walks the active canvases in draw order, carrying what a parent passes down: the canvas
// group alpha, the clip rectangle of masks and whether raycasts are blocked. Drawing and
// raycasting both use it, so what is hit is what is seen.

#include <functional>
#include <vector>

#include "engine/gui/Graphic.h"

namespace engine::gui {

struct UiVisit {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;  // this object's graphic, when enabled
    float alpha = 1;
    bool clipped = false;
    Rect clip;  // screen pixels
    bool raycastable = true;
};

// Calls fn for every active interface object under the root canvases, in draw order.
void VisitCanvases(const std::function<void(const UiVisit&)>& fn);

}  // namespace engine::gui
