#pragma once
// A small software painter for the game's art: shapes are signed distance functions in pixels
// (negative inside), filled with one pixel of anti-aliasing, painted with flat colours or
// gradients, and given soft shadows by widening the edge. Pixels are kept premultiplied.

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace art {

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}

// Straight (not premultiplied) colour, 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
Rgba Hex(unsigned rgb, float alpha = 1);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Lighter(Rgba c, float amount);  // towards white
Rgba Darker(Rgba c, float amount);   // towards black
Rgba WithAlpha(Rgba c, float alpha);

using Sdf = std::function<float(Vec2)>;
using Paint = std::function<Rgba(Vec2)>;

// Shapes.
Sdf Circle(Vec2 centre, float radius);
Sdf Box(Vec2 centre, Vec2 half, float cornerRadius = 0);
Sdf Capsule(Vec2 a, Vec2 b, float radius);
Sdf Polygon(std::vector<Vec2> points);
Sdf Star(Vec2 centre, float outer, float inner, int points = 5, float turn = 0);
Sdf Heart(Vec2 centre, float size);
Sdf Triangle(Vec2 a, Vec2 b, Vec2 c);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Inset(Sdf a, float by);  // grows inward by `by` pixels (negative grows outward)
Sdf Outline(Sdf a, float halfWidth);
Sdf Moved(Sdf a, Vec2 by);
Sdf Rotated(Sdf a, Vec2 centre, float degrees);

// Paints.
Paint Solid(Rgba c);
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1);
Paint Radial(Rgba inner, Rgba outer, Vec2 centre, float radius);
Paint Along(Rgba from, Rgba to, Vec2 a, Vec2 b);  // linear gradient from a to b

class Raster {
public:
    Raster(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Paints over the shape, edge anti-aliased over `soften` pixels.
    void Fill(const Sdf& shape, const Paint& paint, float soften = 1);
    void Fill(const Sdf& shape, Rgba colour, float soften = 1) { Fill(shape, Solid(colour), soften); }
    // A blurred dark copy of the shape under what is drawn next.
    void Shadow(const Sdf& shape, Vec2 offset, float blur, float alpha, Rgba colour = {0, 0, 0, 1});
    // Text centred on `centre`, in DejaVu Sans Bold, with an optional outline.
    void Text(const std::string& utf8, Vec2 centre, float pixelSize, Rgba colour, float outline = 0,
              Rgba outlineColour = {0, 0, 0, 1});
    // Draws another raster at (x, y), scaled by `scale`, over this one.
    void Draw(const Raster& other, float x, float y, float scale = 1, float alpha = 1);
    // Direct pixel access for painters that compute every pixel.
    void Set(int x, int y, Rgba c);
    Rgba Get(int x, int y) const;  // straight colour

    engine::render::ImageData ToImage() const;
    bool WritePng(const std::string& path) const;

private:
    void Blend(int x, int y, Rgba c, float coverage);
    int width_, height_;
    std::vector<float> px_;  // premultiplied rgba
};

// Standard look of one raised flat piece: soft shadow, a darker rim, a body with a light top
// and the base colour at the bottom, and a faint gloss over its upper half.
void Raised(Raster& r, const Sdf& shape, Rgba base, float rim = 4, float shadow = 1);

}  // namespace art
