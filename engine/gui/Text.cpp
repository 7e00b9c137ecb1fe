/*
 * Turns a string and its settings into textured quads, one for each glyph that has an image.
 * Populate takes glyph positions from Layout, which lays the text out again when an input differs
 * from the copy kept in cache_. Layout works in local units, while Populate asks for glyph images
 * at the sink's pixel scale and converts them back. preferredSize measures separately, without
 * reading or changing the cache.
 */
#include "engine/gui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine::gui {

// cache_ is not copied, so the copy starts with flags of -1 and lays its text out on the first
// Layout call.
Text::Text(const Text& o)
    : Graphic(o),
      text(o.text),
      fontSize(o.fontSize),
      alignment(o.alignment),
      lineSpacing(o.lineSpacing),
      horizontalOverflow(o.horizontalOverflow),
      verticalOverflow(o.verticalOverflow),
      resizeTextForBestFit(o.resizeTextForBestFit),
      resizeTextMinSize(o.resizeTextMinSize),
      resizeTextMaxSize(o.resizeTextMaxSize),
      font(o.font) {}

render::Font& Text::UsedFont() {
    if (font) return *font;
    return *render::Font::Default();
}

render::TextSettings Text::Settings() const {
    render::TextSettings s;
    s.fontSize = static_cast<float>(std::max(1, fontSize));
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncateVertical = verticalOverflow == VerticalWrapMode::Truncate;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    return s;
}

const render::TextLayoutResult& Text::Layout() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    render::Font& f = UsedFont();
    // Wrap and Truncate together give 3, and best fit adds 4. The initial -1 in Cache matches no
    // combination, so the first call computes a layout.
    int flags = (horizontalOverflow == HorizontalWrapMode::Wrap ? 1 : 0) |
                (verticalOverflow == VerticalWrapMode::Truncate ? 2 : 0) | (resizeTextForBestFit ? 4 : 0);
    Cache& c = cache_;
    if (c.text != text || !(c.rect == r) || c.fontSize != fontSize || c.minSize != resizeTextMinSize ||
        c.maxSize != resizeTextMaxSize || c.lineSpacing != lineSpacing || c.flags != flags ||
        c.alignment != alignment || c.font != &f) {
        // Decoding depends on the text alone, so a resize reuses the decoded characters.
        if (c.text != text || c.decoded.empty()) c.decoded = render::DecodeUtf8(text);
        c.text = text;
        c.rect = r;
        c.fontSize = fontSize;
        c.minSize = resizeTextMinSize;
        c.maxSize = resizeTextMaxSize;
        c.lineSpacing = lineSpacing;
        c.flags = flags;
        c.alignment = alignment;
        c.font = &f;
        c.result = render::LayoutText(f, c.decoded, r, Settings());
    }
    return c.result;
}

void Text::Populate(QuadSink& sink, Rect /*rect*/, Color tint) {
    if (text.empty()) return;
    render::Font& f = UsedFont();
    if (!f.valid()) return;
    const render::TextLayoutResult& layout = Layout();
    float scale = std::max(1e-4f, sink.pixelScale());
    int px = std::max(1, static_cast<int>(std::lround(layout.fontSize * scale)));
    // With a layout size of 40 and a scale of 1.5, px is 60 and unit is 0.667, so a glyph image 30
    // pixels wide covers 20 local units.
    float unit = layout.fontSize / static_cast<float>(px);  // local units per raster pixel
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    for (const render::LaidGlyph& g : layout.glyphs) {
        const render::GlyphImage& gi = f.Glyph(g.c, px);
        if (!gi.page) continue;
        float x0 = g.x + gi.left * unit, y1 = g.y + gi.top * unit;
        float x1 = x0 + gi.width * unit, y0 = y1 - gi.height * unit;
        const Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        sink.Quad(corners, gi.uv, c, gi.page);
    }
}

float Text::preferredSize(int axis) {
    render::Font& f = UsedFont();
    auto decoded = render::DecodeUtf8(text);
    float size = static_cast<float>(std::max(1, fontSize));
    if (axis == 0) return render::PreferredTextWidth(f, decoded, size);
    RectTransform* rt = rectTransform();
    render::TextSettings s = Settings();
    // The height depends on the rectangle's current width, so the width has to be settled first.
    return render::PreferredTextHeight(f, decoded, rt ? rt->rect().width : 0, s);
}

}  // namespace engine::gui
