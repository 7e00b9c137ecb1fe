#include "engine/render/Camera.h"

namespace engine::render {

Rect Camera::pixelRect(int screenWidth, int screenHeight) const {
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

}  // namespace engine::render
