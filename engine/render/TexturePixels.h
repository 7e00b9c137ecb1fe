#pragma once
// The pixels behind a texture, shared by whoever draws them. The GPU copy is keyed on this
// block and refreshed whenever version changes; it goes when the last owner lets go.

#include <cstdint>
#include <memory>

#include "engine/render/Image.h"

namespace engine::render {

enum class TextureFilter { Linear, Point };
enum class TextureWrap { Clamp, Repeat };

struct TexturePixels {
    ImageData image;
    std::uint64_t version = 1;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;

    void Changed() { ++version; }
    static std::shared_ptr<TexturePixels> From(ImageData img) {
        auto p = std::make_shared<TexturePixels>();
        p->image = std::move(img);
        return p;
    }
    // A 1x1 white picture: what untextured geometry samples.
    static const std::shared_ptr<TexturePixels>& White();
};

}  // namespace engine::render
