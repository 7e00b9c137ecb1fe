#pragma once
// A named picture: a region of a texture (or of a sprite atlas page).

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/TexturePixels.h"

namespace engine::gui {

class Sprite {
public:
    std::string name;
    std::string texture;  // the texture or atlas page it is cut from
    Rect rect;            // region on that texture, in pixels, from the top left
    Vector2 pivot{0.5f, 0.5f};
    // Edges kept unstretched by a sliced image, in pixels.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    Border border{};
    // The page's pixels; a sprite without them draws as plain colour.
    std::shared_ptr<render::TexturePixels> pixels{};

    // UVs of the region on its page (v from the top), or the whole unit square without pixels.
    Rect uv() const {
        if (!pixels || pixels->image.empty()) return {0, 0, 1, 1};
        float w = static_cast<float>(pixels->image.width()), h = static_cast<float>(pixels->image.height());
        return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
    }
    // A sprite covering a whole picture.
    static std::shared_ptr<Sprite> FromPixels(std::string name,
                                              std::shared_ptr<render::TexturePixels> pixels) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        if (pixels)
            s->rect = {0, 0, static_cast<float>(pixels->image.width()),
                       static_cast<float>(pixels->image.height())};
        s->pixels = std::move(pixels);
        return s;
    }
};

}  // namespace engine::gui
