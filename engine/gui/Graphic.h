#pragma once
// Things the interface draws: plain, sliced and filled images of sprites, raw textures, and
// texts. Each fills its RectTransform's rectangle with quads in local canvas units; the canvas
// maps them to the screen. A graphic with raycastTarget on can take the touch.

#include <memory>

#include "engine/core/Component.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Sprite.h"
#include "engine/render/Material.h"

namespace engine::gui {

// Receives a graphic's quads: corners lower left, upper left, upper right, lower right in
// local units, and the matching texture region (v from the top).
class QuadSink {
public:
    virtual ~QuadSink() = default;
    virtual void Quad(const Vector2 corners[4], Rect uv, Color color,
                      const std::shared_ptr<render::TexturePixels>& texture) = 0;
    // A triangle fan piece, for radial fills: corners with their own UVs.
    virtual void Polygon(const Vector2 corners[4], const Vector2 uvs[4], Color color,
                         const std::shared_ptr<render::TexturePixels>& texture) = 0;
    // Screen pixels per local unit here, so text can be rasterised sharp.
    virtual float pixelScale() const = 0;
};

class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    Color color = Color::White();
    bool raycastTarget = true;
    // Set by a button for its state (pressed, disabled); multiplies color when drawn.
    Color stateTint = Color::White();

    RectTransform* rectTransform() const;
    virtual void Populate(QuadSink& sink, Rect rect, Color tint) = 0;
    // What this graphic asks a layout for on an axis; < 0 when it has no opinion.
    virtual float preferredSize(int /*axis*/) { return -1; }
    // Sizes the rectangle to the picture's own size.
    virtual void SetNativeSize() {}
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    Image() = default;
    Image(const Image&) = default;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;

    void Populate(QuadSink& sink, Rect rect, Color tint) override;
    float preferredSize(int axis) override;
    void SetNativeSize() override;
};

class RawImage : public Graphic {
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;
    std::shared_ptr<render::Texture> texture;
    Rect uvRect{0, 0, 1, 1};  // origin at the bottom left of the texture

    void Populate(QuadSink& sink, Rect rect, Color tint) override;
    void SetNativeSize() override;
};

}  // namespace engine::gui
