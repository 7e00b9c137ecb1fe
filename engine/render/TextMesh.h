#pragma once
// Text standing in the 3D world, facing along the object's forward axis (-z side readable).
// One em is characterSize * fontSize / 10 world units.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

namespace engine::render {

class TextMesh : public Component {
public:
    TextMesh() = default;
    TextMesh(const TextMesh&) = default;

    std::string text;  // UTF-8
    int fontSize = 32;
    float characterSize = 0.1f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Color color = Color::White();
    std::shared_ptr<Font> font;  // the default font when empty

    float emSize() const { return characterSize * static_cast<float>(fontSize) / 10.0f; }
};

}  // namespace engine::render
