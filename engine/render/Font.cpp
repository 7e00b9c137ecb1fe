/*
 * Loads font faces, measures characters, rasterizes glyphs on demand into shared atlas pages and
 * decodes UTF-8 into code points. Find settles which face and glyph stand for a character, and
 * both Advance and Glyph go through it, so measured and drawn text agree on the face. Glyph then
 * reserves room with Pack, writes the coverage there and caches the result by face, glyph and
 * size. Vertical metrics come from the first face alone, whatever fallback face a character uses.
 * Even measuring changes the font, since Find fills slots_.
 */
#include "engine/render/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <mutex>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine::render {

namespace {
constexpr int kPageSize = 1024;
constexpr int kMaxPages = 16;
constexpr int kMaxPixelSize = 256;  // larger text scales a 256 px raster up
const char* const kDefaultFaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};
}  // namespace

// stb_truetype keeps a pointer into the font data instead of copying it, so bytes must stay
// unchanged and in place for as long as info is used.
struct Font::Face {
    std::string bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Pixels per font unit: with 2048 units to the em, size 16 gives 1/128, so an ascent of 1536
    // units is 12 pixels.
    float EmScale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    static std::once_flag once;
    std::call_once(once, [] {
        font = FromFiles(std::vector<std::string>(std::begin(kDefaultFaces), std::end(kDefaultFaces)));
    });
    return font;
}

// The order of paths is the fallback order. Files that fail are logged and skipped, and the result
// is a font even when no face loaded; the methods below handle that case.
std::shared_ptr<Font> Font::FromFiles(const std::vector<std::string>& paths) {
    auto font = std::make_shared<Font>();
    for (const std::string& path : paths) {
        auto bytes = ReadTextFile(path);
        if (!bytes) {
            Log("Font: cannot read " + path);
            continue;
        }
        auto face = std::make_unique<Face>();
        // Moved to its final home before its address is taken, because moving a short string can
        // change where its characters lie.
        face->bytes = std::move(*bytes);
        auto* data = reinterpret_cast<const unsigned char*>(face->bytes.data());
        int offset = stbtt_GetFontOffsetForIndex(data, 0);  // the first face of a collection
        if (offset < 0 || !stbtt_InitFont(&face->info, data, offset)) {
            Log("Font: " + path + " is not a font stb_truetype can read");
            continue;
        }
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        font->faces_.push_back(std::move(face));
    }
    if (font->faces_.empty()) Log("Font: no usable face; text will not show");
    return font;
}

Font::Font() = default;
Font::~Font() = default;

float Font::Ascent(float size) const {
    return faces_.empty() ? size * 0.8f : faces_[0]->ascent * faces_[0]->EmScale(size);
}

float Font::Descent(float size) const {
    return faces_.empty() ? -size * 0.2f : faces_[0]->descent * faces_[0]->EmScale(size);
}

float Font::LineHeight(float size) const {
    if (faces_.empty()) return size * 1.2f;
    const Face& f = *faces_[0];
    // Descent is negative below the baseline, so subtracting it adds its depth: (1500 + 500 + 48)
    // / 128 is 16 pixels.
    return (f.ascent - f.descent + f.lineGap) * f.EmScale(size);
}

Font::Slot Font::Find(char32_t c) const {
    if (auto it = slots_.find(c); it != slots_.end()) return it->second;
    Slot s;
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        int g = stbtt_FindGlyphIndex(&faces_[i]->info, static_cast<int>(c));
        if (g != 0) {
            s = {static_cast<int>(i), g};
            break;
        }
    }
    // Nothing has it: the first face's missing-glyph box keeps the text's shape visible.
    if (s.face < 0 && !faces_.empty()) s = {0, 0};
    // Fallback results are cached too, so the faces are searched once per character.
    slots_[c] = s;
    return s;
}

// Asks the faces directly, because Find also returns a usable slot for a character no face has.
bool Font::HasGlyph(char32_t c) const {
    for (const auto& f : faces_)
        if (stbtt_FindGlyphIndex(&f->info, static_cast<int>(c)) != 0) return true;
    return false;
}

float Font::Advance(char32_t c, float size) const {
    Slot s = Find(c);
    if (s.face < 0) return size * 0.5f;
    const Face& f = *faces_[s.face];
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f.info, s.glyph, &advance, &lsb);
    return advance * f.EmScale(size);
}

// Fills the last page in shelves, left to right, each as tall as its tallest glyph. A glyph 100
// wide at shelfX_ 980 would end at 1080, past 1024, so it starts a new shelf below. Earlier pages
// are not revisited. x and y are set only on success.
bool Font::Pack(int w, int h, int& x, int& y) {
    if (w > kPageSize || h > kPageSize) return false;
    if (pages_.empty() || shelfX_ + w > kPageSize) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (pages_.empty() || shelfY_ + h > kPageSize) {
        if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
        // White with zero alpha: glyphs write alpha alone, so filtered edges fade without
        // darkening.
        auto page = TexturePixels::From(ImageData(kPageSize, kPageSize, Color(1, 1, 1, 0)));
        pages_.push_back(page);
        shelfX_ = shelfY_ = shelfH_ = 0;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const GlyphImage& Font::Glyph(char32_t c, int pixelSize) {
    static const GlyphImage blank;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    Slot s = Find(c);
    if (s.face < 0) return blank;
    // Keyed by glyph, not character, so characters that share a glyph, including the missing-glyph
    // box, share one raster.
    auto key = std::make_tuple(s.face, s.glyph, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const Face& f = *faces_[s.face];
    float scale = f.EmScale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f.info, s.glyph, scale, scale, &x0, &y0, &x1, &y1);
    GlyphImage g;
    int w = x1 - x0, h = y1 - y0;
    // A space has an empty box: it takes no atlas room and its image has no page.
    if (w > 0 && h > 0) {
        int px = 0, py = 0;
        // One pixel of clear border keeps linear filtering from bleeding neighbours in.
        if (Pack(w + 2, h + 2, px, py)) {
            std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * h);
            stbtt_MakeGlyphBitmap(&f.info, coverage.data(), w, h, w, scale, scale, s.glyph);
            // Pack places glyphs on the last page, so its position belongs to this one.
            TexturePixels& page = *pages_.back();
            auto& dst = page.image.pixels();
            // Each pixel has four bytes, alpha last. The + 1 skips the border: at px = py = 0 the
            // first alpha byte is (1024 + 1) * 4 + 3 = 4103.
            for (int yy = 0; yy < h; ++yy)
                for (int xx = 0; xx < w; ++xx)
                    dst[((static_cast<std::size_t>(py + 1 + yy) * kPageSize) + px + 1 + xx) * 4 + 3] =
                        coverage[static_cast<std::size_t>(yy) * w + xx];
            page.Changed();
            g.page = pages_.back();
            g.uv = {static_cast<float>(px + 1) / kPageSize, static_cast<float>(py + 1) / kPageSize,
                    static_cast<float>(w) / kPageSize, static_cast<float>(h) / kPageSize};
            g.left = static_cast<float>(x0);
            // Box y grows downward from the baseline, so y0 = -12 means the top edge is 12 pixels
            // above it.
            g.top = static_cast<float>(-y0);
            g.width = static_cast<float>(w);
            g.height = static_cast<float>(h);
        } else {
            static bool warned = false;
            if (!warned) Log("Font: glyph atlas is full; some characters will not show");
            warned = true;
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

// A malformed byte becomes U+FFFD and decoding resumes at the next byte, so bad input cannot
// swallow valid text after it. The result has at most one code point per input byte, which the
// reserve covers.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // Zero marks a byte that cannot start a sequence, such as a stray continuation byte.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 2) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin holds the smallest value for each length, so C0 80, a two-byte zero, is refused and
        // gives two U+FFFD.
        if (!ok || c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += len;
    }
    return out;
}

}  // namespace engine::render
