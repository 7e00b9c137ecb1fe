#pragma once
// The palette index a ball body shows. Colour tests compare these indices (never textures,
// since two empty texture slots would look alike).

#include "engine/core/Component.h"

class BallPaint : public engine::Component {
public:
    BallPaint() = default;
    BallPaint(const BallPaint&) = default;
    int paletteIndex = -1;  // -1: not painted yet; never equal to a painted ball
};
