/*
 * Converts images into quads in local units, each paired with a texture region. Populate
 * multiplies the graphic's colour by the incoming tint, then picks a path by type: nine cells for
 * sliced, a cropped quad or a fan for filled, one quad otherwise. Most output goes through QuadOf,
 * which drops empty rectangles; the radial fan calls the sink's Polygon directly. Rectangles have
 * y upwards while texture v runs downwards, so each path flips v.
 */
#include "engine/gui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::gui {

namespace {

Color Tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

void QuadOf(QuadSink& sink, Rect r, Rect uv, Color c, const std::shared_ptr<render::TexturePixels>& tex) {
    // Sliced images rely on this to discard cells whose border is zero.
    if (r.width <= 0 || r.height <= 0) return;
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    sink.Quad(corners, uv, c, tex);
}

// The part of rect that keeps the sprite's aspect, centred.
Rect KeepAspect(Rect r, const Sprite& s) {
    if (s.rect.width <= 0 || s.rect.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    float want = s.rect.width / s.rect.height, have = r.width / r.height;
    // A rectangle wider than the sprite is narrowed, otherwise its height is reduced. A 200x100
    // sprite in a 100x100 rectangle wants a ratio of 2, so it becomes 100x50, moved up by 25.
    if (have > want) {
        float w = r.height * want;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / want;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

}  // namespace

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

void Image::Populate(QuadSink& sink, Rect r, Color tint) {
    Color c = Tinted(color, tint);
    std::shared_ptr<render::TexturePixels> tex = sprite ? sprite->pixels : nullptr;
    // Without a sprite the image is a plain coloured rectangle with no texture.
    Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
    if (preserveAspect && sprite && type != Type::Sliced) r = KeepAspect(r, *sprite);

    if (type == Type::Sliced && sprite) {
        Sprite::Border b = sprite->border;
        // Borders shrink together when the rectangle is smaller than both of them.
        float sx = (b.left + b.right) > r.width && (b.left + b.right) > 0 ? r.width / (b.left + b.right) : 1;
        float sy =
            (b.bottom + b.top) > r.height && (b.bottom + b.top) > 0 ? r.height / (b.bottom + b.top) : 1;
        float xs[4] = {r.x, r.x + b.left * sx, r.x + r.width - b.right * sx, r.x + r.width};
        float ys[4] = {r.y, r.y + b.bottom * sy, r.y + r.height - b.top * sy, r.y + r.height};
        float sw = std::max(1.0f, sprite->rect.width), sh = std::max(1.0f, sprite->rect.height);
        // Texture cuts use the unshrunk borders, so a squeezed border still shows its whole
        // artwork. A left border of 16 on a 64 wide sprite cuts at 0.25.
        float us[4] = {0, b.left / sw, 1 - b.right / sw, 1};
        float vs[4] = {1, 1 - b.bottom / sh, b.top / sh, 0};  // v from the top of the region
        for (int yi = 0; yi < 3; ++yi)
            for (int xi = 0; xi < 3; ++xi) {
                if (xi == 1 && yi == 1 && !fillCenter) continue;
                Rect part{xs[xi], ys[yi], xs[xi + 1] - xs[xi], ys[yi + 1] - ys[yi]};
                // vs falls as yi rises, so the cell's top edge in the texture is vs[yi + 1], and
                // the reversed subtraction keeps the height positive.
                Rect puv{uv.x + us[xi] * uv.width, uv.y + vs[yi + 1] * uv.height,
                         (us[xi + 1] - us[xi]) * uv.width, (vs[yi] - vs[yi + 1]) * uv.height};
                QuadOf(sink, part, puv, c, tex);
            }
        return;
    }

    if (type == Type::Filled) {
        float f = Mathf::Clamp01(fillAmount);
        if (f <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            Rect part = r, puv = uv;
            // Rectangle and region shrink by the same fraction, so the picture is cropped, not
            // squashed. At 0.25 a 200 wide image draws 50 units, beginning at x + 150 when filled
            // from the right.
            part.width = r.width * f;
            puv.width = uv.width * f;
            if (fillOrigin == 1) {
                part.x = r.x + r.width - part.width;
                puv.x = uv.x + uv.width - puv.width;
            }
            QuadOf(sink, part, puv, c, tex);
            return;
        }
        if (fillMethod == FillMethod::Vertical) {
            Rect part = r, puv = uv;
            part.height = r.height * f;
            puv.height = uv.height * f;
            if (fillOrigin == 1)
                part.y = r.y + r.height - part.height;  // from the top: v starts at the region's top
            else
                puv.y = uv.y + uv.height - puv.height;  // from the bottom: the region's lower part
            QuadOf(sink, part, puv, c, tex);
            return;
        }
        // Radial: a fan around the centre, starting at the origin side, f of a full turn.
        const float startAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left; 0 = +x
        // Clamping keeps an out-of-range origin from reading past the table.
        float start = startAngle[std::clamp(fillOrigin, 0, 3)];
        // Angles grow anticlockwise, so a clockwise fill sweeps negatively. Origin 2 at a quarter
        // fill runs from 90 to 0 degrees, the upper right quarter, in 16 steps.
        float sweep = 360 * f * (fillClockwise ? -1 : 1);
        int steps = std::max(1, static_cast<int>(std::ceil(64 * f)));
        Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        auto at = [&](float deg) {
            // The point on the rectangle's edge in that direction.
            float rad = deg * kDeg2Rad, dx = std::cos(rad), dy = std::sin(rad);
            // tx and ty are the distances along the ray to the side edge and to the top or bottom
            // edge; the nearer is where it leaves the rectangle. For 200x100 at 45 degrees they
            // are about 141 and 71, giving the offset (50, 50). The large value stands in when the
            // ray runs parallel to an edge.
            float tx = std::fabs(dx) > 1e-6f ? (r.width * 0.5f) / std::fabs(dx) : 1e9f;
            float ty = std::fabs(dy) > 1e-6f ? (r.height * 0.5f) / std::fabs(dy) : 1e9f;
            float t = std::min(tx, ty);
            return Vector2{centre.x + dx * t, centre.y + dy * t};
        };
        auto uvAt = [&](Vector2 p) {
            float u = r.width > 0 ? (p.x - r.x) / r.width : 0, v = r.height > 0 ? (p.y - r.y) / r.height : 0;
            return Vector2{uv.x + u * uv.width, uv.y + (1 - v) * uv.height};
        };
        for (int i = 0; i < steps; ++i) {
            Vector2 a = at(start + sweep * i / steps), b = at(start + sweep * (i + 1) / steps);
            // Polygon takes four corners, so b is repeated and the second triangle has no area.
            const Vector2 pts[4] = {centre, a, b, b};
            const Vector2 uvs[4] = {uvAt(centre), uvAt(a), uvAt(b), uvAt(b)};
            sink.Polygon(pts, uvs, c, tex);
        }
        return;
    }
    QuadOf(sink, r, uv, c, tex);
}

float Image::preferredSize(int axis) {
    // Zero is a real request for no space, unlike the base class's -1, which means no opinion.
    if (!sprite) return 0;
    return axis == 0 ? sprite->rect.width : sprite->rect.height;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->rect.width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->rect.height);
}

void RawImage::Populate(QuadSink& sink, Rect r, Color tint) {
    // Moves the origin from bottom left to top: y 0 with height 0.25 becomes v 0.75, the texture's
    // lowest quarter.
    Rect uv{uvRect.x, 1 - uvRect.y - uvRect.height, uvRect.width, uvRect.height};
    QuadOf(sink, r, uv, Tinted(color, tint), texture ? texture->pixels : nullptr);
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture) return;
    // Only the shown part counts: a 512 wide texture with a uvRect width of 0.5 gives 256.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, texture->width * uvRect.width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, texture->height * uvRect.height);
}

}  // namespace engine::gui
