#pragma once
// Clips its children to its own rectangle (its bounding box on screen), for drawing and for
// raycasts alike. Its own graphic draws unless showMaskGraphic is off.

#include "engine/core/Component.h"

namespace engine::gui {

class Mask : public Component {
public:
    Mask() = default;
    Mask(const Mask&) = default;
    bool showMaskGraphic = true;
};

// The same rectangular clip.
class RectMask2D : public Mask {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
};

}  // namespace engine::gui
