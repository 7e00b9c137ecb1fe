/*
 * Draws pictures from closures: a shape maps a point to a signed distance in pixels, a paint maps
 * it to a colour, and Raster evaluates both at pixel centres and blends the result into a float
 * buffer. Combined shapes capture their parts by value, so they own what they need and evaluate
 * each nested part again for every pixel. Drawing calls layer in call order, so a shadow must come
 * before the piece that casts it. Colours enter and leave as straight alpha; Blend and Set
 * premultiply them, and Get and ToImage divide that out.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Font.h"

namespace art {

namespace {
constexpr float kPi = 3.14159265f;

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Eases 0..1 with zero slope at both ends, so a shadow starts and stops without a visible line:
// 0.25 becomes about 0.156.
float Smooth(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

// The font is loaded on the first call and then shared by later ones for the rest of the run.
engine::render::Font& BoldFont() {
    static std::shared_ptr<engine::render::Font> font =
        engine::render::Font::FromFiles({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                         "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"});
    return *font;
}
}  // namespace

Rgba Hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}
// Alpha is mixed too, and t is not clamped: outside 0..1 the result extrapolates.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba Lighter(Rgba c, float amount) {
    Rgba w{1, 1, 1, c.a};
    return Mix(c, w, amount);
}
Rgba Darker(Rgba c, float amount) {
    Rgba k{0, 0, 0, c.a};
    return Mix(c, k, amount);
}
Rgba WithAlpha(Rgba c, float alpha) {
    c.a = alpha;
    return c;
}

Sdf Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return Length(p - centre) - radius; };
}

// The radius is capped at the smaller half extent, so a large one gives a pill. The box is shrunk
// by r and its distance reduced by r: with half {20, 30} and radius 6, the point 20 right of the
// centre gets qx = 6, qy = -24, and 6 - 6 = 0, on the edge.
Sdf Box(Vec2 centre, Vec2 half, float cornerRadius) {
    return [=](Vec2 p) {
        float r = std::min({cornerRadius, half.x, half.y});
        float qx = std::fabs(p.x - centre.x) - half.x + r, qy = std::fabs(p.y - centre.y) - half.y + r;
        float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Sdf Capsule(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) {
        Vec2 pa = p - a, ba = b - a;
        // The floor on the divisor covers equal end points: h becomes 0 and the capsule is a plain
        // circle.
        float h = Clamp01(Dot(pa, ba) / std::max(1e-6f, Dot(ba, ba)));
        return Length(pa - ba * h) - radius;
    };
}

// Needs at least one point. Distances stay squared until the return, so there is one root per
// query. The sign flips at each edge a sideways ray crosses, so an odd count means inside,
// whichever way the points wind.
Sdf Polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        float d = Dot(p - v[0], p - v[0]);
        float s = 1;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            Vec2 b = w - e * Clamp01(Dot(w, e) / std::max(1e-6f, Dot(e, e)));
            d = std::min(d, Dot(b, b));
            // One end of the y range is inclusive and the other exclusive, so a corner shared by
            // two edges is not counted twice and a horizontal edge never flips the sign.
            bool c0 = p.y >= v[i].y, c1 = p.y<v[j].y, c2 = e.x * w.y> e.y * w.x;
            if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Star(Vec2 c, float outer, float inner, int points, float turn) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner points alternate, 36 degrees apart for a five-point star. The -90 puts
        // the first tip at the top, as y grows downwards.
        float a = (turn - 90 + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kPi / 180;
        float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(std::move(v));
}

Sdf Triangle(Vec2 a, Vec2 b, Vec2 c) {
    return Polygon({a, b, c});
}

Sdf Heart(Vec2 c, float s) {
    Sdf lobes = Union(Circle({c.x - 0.25f * s, c.y - 0.13f * s}, 0.27f * s),
                      Circle({c.x + 0.25f * s, c.y - 0.13f * s}, 0.27f * s));
    Sdf point = Polygon({{c.x - 0.50f * s, c.y - 0.04f * s},
                         {c.x, c.y - 0.2f * s},
                         {c.x + 0.50f * s, c.y - 0.04f * s},
                         {c.x, c.y + 0.46f * s}});
    return Union(lobes, point);
}

// Taking the minimum or maximum keeps the sign right, but near joins the value can differ from the
// true distance, which affects wide insets, outlines and blurs there.
Sdf Union(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
Sdf Inset(Sdf a, float by) {
    return [=](Vec2 p) { return a(p) + by; };
}
// The band straddles the edge: a circle of radius 22 with halfWidth 3 covers radii 19 to 25.
Sdf Outline(Sdf a, float halfWidth) {
    return [=](Vec2 p) { return std::fabs(a(p)) - halfWidth; };
}
Sdf Moved(Sdf a, Vec2 by) {
    return [=](Vec2 p) { return a(p - by); };
}
Sdf Rotated(Sdf a, Vec2 c, float degrees) {
    // The query point is turned backwards, so the shape itself turns by +degrees, clockwise on
    // screen.
    float r = -degrees * kPi / 180, cs = std::cos(r), sn = std::sin(r);
    return [=](Vec2 p) {
        Vec2 d = p - c;
        return a({c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs});
    };
}

Paint Solid(Rgba c) {
    return [=](Vec2) { return c; };
}
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](Vec2 p) { return Mix(top, bottom, Clamp01((p.y - y0) / std::max(1e-3f, y1 - y0))); };
}
// The radius is a divisor here and must be above zero.
Paint Radial(Rgba inner, Rgba outer, Vec2 centre, float radius) {
    return [=](Vec2 p) { return Mix(inner, outer, Clamp01(Length(p - centre) / radius)); };
}
Paint Along(Rgba from, Rgba to, Vec2 a, Vec2 b) {
    return [=](Vec2 p) {
        Vec2 ab = b - a;
        return Mix(from, to, Clamp01(Dot(p - a, ab) / std::max(1e-6f, Dot(ab, ab))));
    };
}

Raster::Raster(int width, int height)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

// Source-over on premultiplied values; pixels off the canvas are dropped, so shapes may overhang
// it. Half-covered white over opaque black gives 0.5 grey with alpha still 1.
void Raster::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    float* d = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    d[0] = c.r * a + d[0] * (1 - a);
    d[1] = c.g * a + d[1] * (1 - a);
    d[2] = c.b * a + d[2] * (1 - a);
    d[3] = a + d[3] * (1 - a);
}

void Raster::Fill(const Sdf& shape, const Paint& paint, float soften) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Coverage is 0.5 on the edge and changes over `soften` pixels: with 1, a centre a
            // quarter pixel outside gets 0.25. Soften must not be zero.
            float cover = Clamp01(0.5f - shape(p) / soften);
            if (cover > 0) Blend(x, y, paint(p), cover);
        }
}

void Raster::Shadow(const Sdf& shape, Vec2 offset, float blur, float alpha, Rgba colour) {
    Sdf moved = Moved(shape, offset);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // The ramp spans twice the blur: full strength `blur` pixels inside the edge, nothing
            // `blur` pixels outside. Blur must be above zero.
            float cover = Smooth(0.5f - moved(p) / (2 * blur));
            if (cover > 0) Blend(x, y, colour, cover * alpha);
        }
}

void Raster::Text(const std::string& utf8, Vec2 centre, float pixelSize, Rgba colour, float outline,
                  Rgba outlineColour) {
    auto& font = BoldFont();
    if (!font.valid()) return;
    int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    std::u32string text = engine::render::DecodeUtf8(utf8);
    float width = 0;
    for (char32_t c : text) width += font.Advance(c, static_cast<float>(size));
    float ascent = font.Ascent(static_cast<float>(size)), descent = font.Descent(static_cast<float>(size));
    // With a negative descent this centres the line box: ascent 30 and descent -8 put the baseline
    // 11 below the centre, so the box reaches 19 both ways.
    float baseline = centre.y + (ascent + descent) / 2;
    // Coverage first, so the outline is a dilation of the whole word.
    std::vector<float> cover(static_cast<std::size_t>(width_) * height_, 0.0f);
    float pen = centre.x - width / 2;
    for (char32_t c : text) {
        const auto& g = font.Glyph(c, size);
        if (g.page) {
            const auto& page = g.page->image;
            int gx0 = static_cast<int>(std::lround(g.uv.x * static_cast<float>(page.width())));
            int gy0 = static_cast<int>(std::lround(g.uv.y * static_cast<float>(page.height())));
            int ox = static_cast<int>(std::lround(pen + g.left)),
                oy = static_cast<int>(std::lround(baseline - g.top));
            for (int yy = 0; yy < static_cast<int>(g.height); ++yy)
                for (int xx = 0; xx < static_cast<int>(g.width); ++xx) {
                    int tx = ox + xx, ty = oy + yy;
                    if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
                    float a = page.GetPixel(gx0 + xx, gy0 + yy).a;
                    float& slot = cover[static_cast<std::size_t>(ty) * width_ + tx];
                    // The maximum, not the sum, keeps overlapping glyph boxes from thickening each
                    // other's soft edges.
                    slot = std::max(slot, a);
                }
        }
        pen += font.Advance(c, static_cast<float>(size));
    }
    if (outline > 0) {
        int r = static_cast<int>(std::ceil(outline));
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                float best = 0;
                for (int dy = -r; dy <= r && best < 1; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
                        float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                        // Coverage spreads as a disc with a one-pixel soft rim: for outline 2, a
                        // source pixel at distance 2 counts half and one at 1.5 fully. The outline
                        // also lies under the letters, so their soft edges blend into it once the
                        // fill goes on top.
                        float w = Clamp01(outline + 0.5f - dist);
                        best = std::max(best, cover[static_cast<std::size_t>(sy) * width_ + sx] * w);
                    }
                if (best > 0) Blend(x, y, outlineColour, best);
            }
    }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (float a = cover[static_cast<std::size_t>(y) * width_ + x]; a > 0) Blend(x, y, colour, a);
}

void Raster::Draw(const Raster& o, float x0, float y0, float scale, float alpha) {
    int x1 = static_cast<int>(std::floor(x0)), y1 = static_cast<int>(std::floor(y0));
    int x2 = static_cast<int>(std::ceil(x0 + static_cast<float>(o.width_) * scale));
    int y2 = static_cast<int>(std::ceil(y0 + static_cast<float>(o.height_) * scale));
    for (int y = std::max(0, y1); y < std::min(height_, y2); ++y)
        for (int x = std::max(0, x1); x < std::min(width_, x2); ++x) {
            // Maps the target pixel's centre to source coordinates. At scale 1 with a whole offset
            // the fraction is 0 and pixels copy exactly; at scale 2 from x0 = 0, pixel 0 lands at
            // -0.25, between texels -1 and 0.
            float sx = (static_cast<float>(x) + 0.5f - x0) / scale - 0.5f;
            float sy = (static_cast<float>(y) + 0.5f - y0) / scale - 0.5f;
            int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            float fx = sx - static_cast<float>(ix), fy = sy - static_cast<float>(iy);
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                int px = ix + (k & 1), py = iy + (k >> 1);
                // Texels outside the source add nothing and the weights are not rescaled, so a
                // scaled picture fades out at its border.
                if (px < 0 || py < 0 || px >= o.width_ || py >= o.height_) continue;
                float w = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
                const float* s = &o.px_[(static_cast<std::size_t>(py) * o.width_ + px) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += s[c] * w;
            }
            float a = acc[3] * alpha;
            if (a <= 0) continue;
            float* d = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            // The samples are already premultiplied, so they are scaled by alpha alone; using a
            // would apply their own alpha twice.
            for (int c = 0; c < 3; ++c) d[c] = acc[c] * alpha + d[c] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
}

// Replaces the pixel, alpha included, instead of blending over it.
void Raster::Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float* d = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    d[0] = c.r * c.a;
    d[1] = c.g * c.a;
    d[2] = c.b * c.a;
    d[3] = c.a;
}

Rgba Raster::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const float* d = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // An empty pixel has no colour to recover, and dividing by its alpha would fail, so it reads
    // as transparent black.
    if (d[3] <= 0) return {0, 0, 0, 0};
    return {d[0] / d[3], d[1] / d[3], d[2] / d[3], d[3]};
}

engine::render::ImageData Raster::ToImage() const {
    engine::render::ImageData img(width_, height_);
    auto& out = img.pixels();
    for (std::size_t i = 0; i < static_cast<std::size_t>(width_) * height_; ++i) {
        float a = px_[i * 4 + 3];
        for (int c = 0; c < 3; ++c) {
            float v = a > 0 ? px_[i * 4 + c] / a : 0;
            out[i * 4 + c] = static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255));
        }
        out[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(Clamp01(a) * 255));
    }
    return img;
}

bool Raster::WritePng(const std::string& path) const {
    return ToImage().WritePng(path);
}

void Raised(Raster& r, const Sdf& shape, Rgba base, float rim, float shadow) {
    // The y extent of the shape, for the body's gradient.
    float top = static_cast<float>(r.height()), bottom = 0;
    // Samples every second pixel, which is close enough for a gradient, though a very thin shape
    // can slip between samples.
    for (int y = 0; y < r.height(); y += 2)
        for (int x = 0; x < r.width(); x += 2)
            if (shape({static_cast<float>(x), static_cast<float>(y)}) < 0) {
                top = std::min(top, static_cast<float>(y));
                bottom = std::max(bottom, static_cast<float>(y));
            }
    if (shadow > 0) r.Shadow(shape, {0, 3 * shadow}, 3 * shadow, 0.35f);
    r.Fill(shape, Darker(base, 0.28f));
    // The second inset, shifted up, makes the rim slightly heavier below: with rim 4 it is 4
    // pixels at the top and 2 + 2.4 = 4.4 at the bottom.
    Sdf body = Intersect(Inset(shape, rim), Moved(Inset(shape, rim * 0.5f), {0, -rim * 0.6f}));
    r.Fill(body, Vertical(Lighter(base, 0.28f), base, top, bottom));
    float mid = top + (bottom - top) * 0.42f;
    // The lambda is a half plane, negative above mid, so the gloss stops 42 percent of the way
    // down: at 52 for a shape from 10 to 110.
    Sdf gloss = Intersect(Inset(shape, rim * 1.8f), [mid](Vec2 p) { return p.y - mid; });
    r.Fill(gloss, Vertical(Rgba{1, 1, 1, 0.32f}, Rgba{1, 1, 1, 0.06f}, top, mid), 2);
}

}  // namespace art
