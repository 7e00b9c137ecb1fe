#pragma once
// A camera. Only the viewport is here so far: the part of the screen it draws into.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::render {

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override = default;

    // Normalized viewport: (0, 0, 1, 1) is the whole screen, origin at the bottom left.
    Rect rect{0, 0, 1, 1};

    // The viewport in screen pixels for a screen of this size.
    Rect pixelRect(int screenWidth, int screenHeight) const;
};

}  // namespace engine::render
