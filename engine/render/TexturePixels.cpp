/*
 * Builds the shared white pixel block on first call and keeps it until exit.
 */
#include "engine/render/TexturePixels.h"

namespace engine::render {

const std::shared_ptr<TexturePixels>& TexturePixels::White() {
    static const std::shared_ptr<TexturePixels> white = From(ImageData(1, 1, Color::White()));
    return white;
}

}  // namespace engine::render
