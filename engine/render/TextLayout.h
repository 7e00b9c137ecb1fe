#pragma once
// Lays text out in a box: line breaks (explicit, and word wrap that may break between any two
// CJK characters), alignment, line spacing and best fit. Units are whatever the box is in
// (canvas units for the interface, world units for world text); y grows upwards.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"

namespace engine::render {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;               // horizontal overflow: wrap at the box width, or run on
    bool truncateVertical = false;  // drop lines that do not fit the box's height
    bool bestFit = false;           // the largest whole size in [minSize, maxSize] that fits
    int minSize = 10;
    int maxSize = 40;
};

struct LaidGlyph {
    char32_t c;
    float x, y;  // pen position on the baseline
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    float fontSize = 0;  // the size used (best fit may change it)
    int lineCount = 0;
    float width = 0;   // widest line
    float height = 0;  // all lines
};

// Lays out text in box (x, y the lower left corner).
TextLayoutResult LayoutText(const Font& font, std::u32string_view text, Rect box,
                            const TextSettings& settings);
// The size the text wants with no wrapping box (width) or wrapped at width (height).
float PreferredTextWidth(const Font& font, std::u32string_view text, float fontSize);
float PreferredTextHeight(const Font& font, std::u32string_view text, float width,
                          const TextSettings& settings);

}  // namespace engine::render
