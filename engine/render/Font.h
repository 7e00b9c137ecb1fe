#pragma once
// Fonts rasterised with stb_truetype into glyph atlas pages. A Font is a chain of faces: each
// character is drawn by the first face that has it, so Latin (with Vietnamese) and Cyrillic come
// from DejaVu Sans and CJK and Hangul from WenQuanYi Micro Hei.
// Sizes are em sizes in pixels; metrics need no rasterising, so layout works headless.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/TexturePixels.h"

namespace engine::render {

struct GlyphImage {
    std::shared_ptr<TexturePixels> page;  // nullptr for blank glyphs (spaces)
    Rect uv;                              // on the page, 0..1, v from the top
    // Bitmap box relative to the pen on the baseline, y up, in pixels.
    float left = 0, top = 0, width = 0, height = 0;
};

class Font {
public:
    // DejaVu Sans with WenQuanYi Micro Hei behind it, from their Debian paths. Loaded once;
    // a missing file is logged and the chain goes on without it.
    static std::shared_ptr<Font> Default();
    // Faces in order of preference; files that cannot be read are logged and skipped.
    static std::shared_ptr<Font> FromFiles(const std::vector<std::string>& paths);

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool valid() const { return !faces_.empty(); }
    // Line metrics of the first face at this em size, in pixels.
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;
    float Advance(char32_t c, float size) const;
    bool HasGlyph(char32_t c) const;

    // The glyph at a whole pixel size, rasterised into a page on first use.
    const GlyphImage& Glyph(char32_t c, int pixelSize);
    const std::vector<std::shared_ptr<TexturePixels>>& pages() const { return pages_; }

private:
    struct Face;
    struct Slot {
        int face = -1;
        int glyph = 0;
    };
    Slot Find(char32_t c) const;
    bool Pack(int w, int h, int& x, int& y);

    std::vector<std::unique_ptr<Face>> faces_;
    mutable std::map<char32_t, Slot> slots_;
    std::map<std::tuple<int, int, int>, GlyphImage> glyphs_;  // (face, glyph, size)
    std::vector<std::shared_ptr<TexturePixels>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

// UTF-8 to code points; a malformed sequence gives U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::render
