#pragma once
// A named picture: a region of a texture (or of a sprite atlas page).

#include <string>

#include "engine/core/Math.h"

namespace engine::gui {

class Sprite {
public:
    std::string name;
    std::string texture;  // the texture or atlas page it is cut from
    Rect rect;            // region on that texture, in pixels
    Vector2 pivot{0.5f, 0.5f};
};

}  // namespace engine::gui
