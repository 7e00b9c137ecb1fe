/*
 * Computes the game's textures and preview pictures from formulas and writes the textures as PNG
 * files. BallSkin, RoadSurface and SkyColour return a colour for a surface coordinate or a view
 * direction; the painters call them once per pixel, for flat textures as well as for pictures that
 * imitate perspective, so changing a skin, road or theme alters both. Irregular detail comes from
 * an integer hash of the cell, not a random generator, so repeated runs draw the same picture.
 * WriteScenery saves the set one by one and stops at the first failure.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Palette.h"

namespace art {

namespace {
constexpr float kPi = 3.14159265f;
using namespace palette;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Floor keeps patterns running across zero: -0.25 gives 0.75, where a plain remainder would mirror
// them.
float Fract(float v) {
    return v - std::floor(v);
}
// A fixed pseudo-random value in 0..1 for each cell. The arithmetic is unsigned because it relies
// on wraparound, and 24 bits are kept because a float holds them exactly.
float Hash(int x, int y) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777215.0f;
}
// Smooth value noise, tiling every `period` cells along x.
float Noise(float x, float y, int period = 1 << 20) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    // Easing the fractions gives zero slope at cell borders, which hides the grid.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // The second modulo handles negative cells: with period 12, cell -1 becomes 11 and cell 12
    // becomes 0, so the last cell blends into the first. Only x wraps; y does not.
    auto h = [&](int a, int b) { return Hash(((a % period) + period) % period, b); };
    float a = h(ix, iy), b = h(ix + 1, iy), c = h(ix, iy + 1), d = h(ix + 1, iy + 1);
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}
// Sums four octaves weighted 0.5, 0.25, 0.125 and 0.0625, so the result stays within 0..0.9375.
// The period doubles along with x, which keeps each octave tiling. Callers must pass a period
// equal to the factor on their wrapping coordinate, as in u * 8 with period 8.
float Fbm(float x, float y, int period) {
    float sum = 0, amp = 0.5f;
    for (int o = 0; o < 4; ++o) {
        sum += amp * Noise(x, y, period);
        x *= 2;
        y *= 2;
        period *= 2;
        amp *= 0.5f;
    }
    return sum;
}
// A soft-edged stripe: 1 in the middle, 0.5 at distance `half`, with a ramp `soft` wide in total.
// Band(v, 0.5, 0.05, 0.01) is 1 at 0.54, 0.5 at 0.55 and 0 at 0.56.
float Band(float v, float centre, float half, float soft) {
    return Clamp01((half - std::fabs(v - centre)) / soft + 0.5f);
}

// Divides by the length, so a zero vector is not allowed; the directions built in the painters
// below each have a component of 1 or -1.
Vec3 Normalize(Vec3 v) {
    float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}
}  // namespace

// The u coordinate goes once around the ball, so patterns multiply it by whole numbers to make u =
// 0 and u = 1 meet. A fractional factor would leave a visible seam.
Rgba BallSkin(int skin, int k, float u, float v) {
    Rgba c = BallColour(skin, k);
    float lat = v - 0.5f;  // -0.5 top .. 0.5 bottom
    switch (skin) {
        case 0:  // plain, a touch lighter at the equator
            return Lighter(c, 0.12f * (1 - std::fabs(lat) * 2));
        case 1: {  // cut like a gem
            // Each term runs from 0 to 0.5 along one diagonal, so a sum below 0.5 marks a diamond.
            // Light and dark facets cover equal areas.
            float d = std::fabs(Fract(u * 8 + v * 4) - 0.5f) + std::fabs(Fract(u * 8 - v * 4) - 0.5f);
            return d < 0.5f ? Lighter(c, 0.25f) : Darker(c, 0.1f);
        }
        case 2: {  // segments like a beach ball, with a white band
            float seg = Fract(u * 6) < 0.5f ? 0.0f : 0.22f;
            return Mix(Lighter(c, seg), kWhite, Band(v, 0.5f, 0.05f, 0.01f));
        }
        case 3: {  // waves
            // Six stripes go around, each pushed sideways by up to a quarter of its spacing. The
            // 0.55 threshold lights a little under a third of each.
            float w = std::sin((u * 6 + std::sin(v * 14) * 0.25f) * 2 * kPi);
            return w > 0.55f ? Lighter(c, 0.45f) : c;
        }
        case 4:  // sunset: light warm bottom
            // The warm tone starts at v of about 0.23 and reaches at most 70 percent at v = 1.
            return Mix(c, Mix(kOrange, kWhite, 0.2f), Clamp01(v * 1.3f - 0.3f) * 0.7f);
        case 5: {  // candy swirl
            float s = Fract(u * 5 + v * 3);
            return s < 0.5f ? c : Mix(c, kWhite, 0.85f);
        }
        case 6: {  // comet: a bright streak and sparks
            float streak = Band(Fract(u + v * 0.5f), 0.5f, 0.06f, 0.05f);
            // Casting to int gives one value per cell of a 64 by 32 grid, so a spark is a small
            // block; about 7 percent of the cells light up.
            float spark = Hash(static_cast<int>(u * 64), static_cast<int>(v * 32)) > 0.93f ? 0.8f : 0;
            return Mix(Darker(c, 0.15f), kWhite, std::max(streak * 0.8f, spark));
        }
        case 7: {  // marble veins
            float n = Fbm(u * 8, v * 4, 8);
            float vein = std::fabs(std::sin((u * 4 + n * 3) * 2 * kPi));
            // The mix is above zero only where the sine lies within 0.25 of zero, which leaves
            // thin lines bent by the noise.
            return Mix(Mix(c, kWhite, 0.55f), Darker(c, 0.2f), Clamp01(1 - vein * 4));
        }
        case 8: {  // lava: dark crust, glowing cracks
            float n = Fbm(u * 10, v * 5, 10);
            // Cracks follow the contour where the noise passes 0.5 and die out about 0.07 to
            // either side; a difference of 0.05 still glows at 0.3.
            float crack = Clamp01(1 - std::fabs(n - 0.5f) * 14);
            return Mix(Darker(c, 0.55f), Mix(c, kYellow, 0.35f), crack);
        }
        case 9: {  // frost speckles
            float f = Hash(static_cast<int>(u * 48), static_cast<int>(v * 24));
            return Mix(Lighter(c, 0.35f), kWhite, f > 0.8f ? 0.9f : 0.0f);
        }
        case 10: {  // galaxy: deep colour, a nebula and stars
            float n = Fbm(u * 6, v * 3, 6);
            Rgba deep = Mix(kInk, c, 0.35f + n * 0.55f);
            float star = Hash(static_cast<int>(u * 96), static_cast<int>(v * 48)) > 0.96f ? 1.0f : 0;
            return Mix(deep, kWhite, star);
        }
        default: {  // gold rush: a gold belt with studs
            float belt = Band(v, 0.5f, 0.09f, 0.01f);
            // Multiplying the two bands limits a stud both around and along: twelve dots, narrower
            // than the belt, so gold surrounds them.
            float stud = Band(Fract(u * 12), 0.5f, 0.18f, 0.05f) * Band(v, 0.5f, 0.035f, 0.01f);
            return Mix(Mix(c, kGold, belt), kWhite, stud * 0.8f);
        }
    }
}

// Here u runs across the road from 0 to 1 and v along it. Layers mix in order, base, then
// markings, then edge, so the edge line stays on top.
Rgba RoadSurface(int road, float u, float v) {
    // Lanes meet at u = 0.348 and 0.652; the edges carry the brightest lines.
    float edge = std::max(Band(u, 0.02f, 0.022f, 0.01f), Band(u, 0.98f, 0.022f, 0.01f));
    // Two dashes per unit of v, each filling 55 percent of its half, on both lane lines at once.
    float dash = (Fract(v * 2) < 0.55f ? 1.0f : 0.0f) *
                 std::max(Band(u, 0.348f, 0.008f, 0.006f), Band(u, 0.652f, 0.008f, 0.006f));
    switch (road) {
        case 0: {  // slate with bright edges
            float n = Fbm(u * 16, v * 16, 16) * 0.08f;
            Rgba base = Mix(Hex(0x2E2A4F), Hex(0x3B3666), n * 6);
            // Brightens the middle by a quarter and the outermost edge by half as much, with the
            // full amount from u = 0.15 to 0.85.
            base = Mix(base, Hex(0x464078), Band(u, 0.5f, 0.5f, 0.3f) * 0.25f);
            base = Mix(base, WithAlpha(kWhite, 1), dash * 0.55f);
            return Mix(base, Lighter(kCyan, 0.2f), edge);
        }
        case 1: {  // neon grid
            float gx = Band(Fract(u * 6), 0.5f, 0.03f, 0.02f), gy = Band(Fract(v * 6), 0.5f, 0.03f, 0.02f);
            Rgba base = Mix(Hex(0x140F33), Hex(0x1E1650), Band(u, 0.5f, 0.5f, 0.4f));
            base = Mix(base, kPink, std::max(gx, gy) * 0.8f);
            return Mix(base, kCyan, edge);
        }
        case 2: {  // desert sand with dune ripples
            float ripple = 0.5f + 0.5f * std::sin((v * 8 + std::sin(u * 9) * 0.3f) * 2 * kPi);
            Rgba base = Mix(Hex(0xE9B872), Hex(0xF4CF8E), ripple * 0.6f);
            base = Mix(base, kWhite, dash * 0.5f);
            return Mix(base, kOrange, edge);
        }
        case 3: {  // crystal: pale ice with facets
            float d = std::fabs(Fract(u * 4 + v * 2) - 0.5f) + std::fabs(Fract(u * 4 - v * 2) - 0.5f);
            Rgba base = Mix(Hex(0xBFEFFF), Hex(0x8FDDF5), d);
            base = Mix(base, kWhite, dash * 0.7f);
            return Mix(base, kWhite, edge);
        }
        case 4: {  // rainbow bands across
            const Rgba bands[] = {kPink, kOrange, kYellow, kGreen, kCyan, kPurple};
            float x = Clamp01(u) * 6;
            // At u = 1 the product is 6, one past the last band, so the index is capped at 5.
            int i = std::min(5, static_cast<int>(x));
            // A band keeps its own colour for its first 85 percent, then leans to the next: x =
            // 2.9 gives i = 2 and (0.9 - 0.85) * 6, so 30 percent of the green.
            Rgba c =
                Mix(bands[i], bands[std::min(5, i + 1)], Clamp01((x - static_cast<float>(i) - 0.85f) * 6));
            c = Lighter(c, 0.15f);
            return Mix(c, kWhite, std::max(edge, dash * 0.6f));
        }
        default:  // the capture road: plain black with faint edges
            return Mix(Hex(0x050505), Hex(0x303030), edge);
    }
}

Theme ThemeOf(int id) {
    // The double modulo accepts any id, negative ones too: -1 selects the last theme.
    switch (((id % kThemes) + kThemes) % kThemes) {
        case 0:  // dawn
            return {Hex(0x5B3FD1), Hex(0xFFB38A), Hex(0x3A2A7A), Hex(0xFFE3A8), false};
        case 1:  // neon night
            return {Hex(0x0E0A2E), Hex(0xB0208F), Hex(0x0B0820), Hex(0xFF4FC3), true};
        case 2:  // bright day over the sea
            return {Hex(0x1F7BEA), Hex(0xA6F0FF), Hex(0x1B5EA8), Hex(0xFFFFFF), false};
        case 3:  // sunset
            return {Hex(0x3D1A78), Hex(0xFF7A45), Hex(0x2A1550), Hex(0xFFD36E), false};
        case 4:  // candy
            return {Hex(0xFF6FB5), Hex(0xFFE0F0), Hex(0xC2468A), Hex(0xFFFFFF), false};
        case 5:  // aurora
            return {Hex(0x041E3A), Hex(0x1FE0B0), Hex(0x03162A), Hex(0x9CFFE4), true};
        case 6:  // deep space
            return {Hex(0x05030F), Hex(0x3A1F7A), Hex(0x05030F), Hex(0x8F7BFF), true};
        default:  // golden hour
            return {Hex(0xF08A24), Hex(0xFFF1B0), Hex(0xB0541C), Hex(0xFFFFFF), false};
    }
}

// The direction has y up and z ahead and need not be of unit length. Layers go from far to near:
// gradient, glow, sun, stars, clouds, hills. The hills must come last so that they cover the sun
// and clouds behind them.
Rgba SkyColour(int theme, Vec3 d) {
    Theme t = ThemeOf(theme);
    d = Normalize(d);
    float up = d.y;
    Rgba hills = Mix(t.ground, t.zenith, 0.3f);
    Rgba c;
    // The power below 1 makes the colour leave the horizon tone quickly: at up = 0.1 the mix is
    // already about 28 percent zenith. Below the horizon the ground colour is reached at up =
    // -0.25.
    if (up >= 0)
        c = Mix(t.horizon, t.zenith, std::pow(Clamp01(up), 0.55f));
    else
        c = Mix(hills, t.ground, Clamp01(-up * 4));
    // A soft glow and sun ahead, just above the horizon.
    float ahead = d.z;
    // Strongest at up = 0.08 and fading both ways; the clamp removes it for directions behind the
    // viewer.
    float glow = Clamp01(ahead) * std::exp(-std::fabs(up - 0.08f) * 6);
    c = Mix(c, t.glow, glow * 0.45f);
    // The weights form nearly a unit vector, so this is about the cosine of the angle to the sun.
    // The power of 300 leaves a tight halo, and the disc begins within three degrees of the
    // centre.
    float sunDot = d.y * 0.2f + d.z * 0.98f;
    c = Mix(c, Lighter(t.glow, 0.3f), std::pow(Clamp01(sunDot), 300) * 0.6f);
    // The sun's edge is spread over a few texels so magnified it stays round.
    c = Mix(c, Lighter(t.glow, 0.6f), Clamp01((sunDot - 0.9990f) * 1500));
    // Gives 0.5 straight ahead and puts the 0 to 1 jump directly behind, so whatever uses it has
    // to repeat over one full turn.
    float longitude = std::atan2(d.x, d.z) / (2 * kPi) + 0.5f;
    if (t.night && up > -0.05f) {
        // Splits the sky into small cells and lights about 0.6 percent of them. The excess over
        // the threshold sets the brightness, from 0.6 up to about 0.96.
        float s = Hash(static_cast<int>(longitude * 900), static_cast<int>(up * 420));
        if (s > 0.994f) c = Mix(c, kWhite, 0.6f + (s - 0.994f) * 60);
    }
    // Soft bands of cloud (or aurora) that wrap around without a seam.
    if (up > 0.02f && up < 0.6f) {
        // The period equals the longitude factor, which closes the clouds across the jump behind
        // the viewer.
        float n = Fbm(longitude * 12, up * 9, 12);
        // The noise threshold makes separate patches, and the other two factors fade them: full
        // strength holds between up of about 0.1 and 0.35.
        float cloud = Clamp01((n - 0.55f) * 4) * Clamp01((0.6f - up) * 4) * Clamp01((up - 0.02f) * 12);
        c = Mix(c, t.night ? Mix(t.glow, kWhite, 0.2f) : kWhite, cloud * (t.night ? 0.35f : 0.5f));
    }
    // Far hills on the horizon, a soft silhouette darker than the sky.
    float a = longitude * 2 * kPi;
    // The sines use whole multiples of the full turn, so the outline joins up behind. Its height
    // stays between about -0.011 and 0.061.
    float hill =
        0.025f + 0.018f * std::sin(a * 5) + 0.012f * std::sin(a * 13 + 1) + 0.006f * std::sin(a * 29 + 2);
    if (up >= 0) c = Mix(c, hills, Clamp01((hill - up) * 80 + 0.5f));
    c.a = 1;
    return c;
}

// Layers a glow, a shadow and then the ball, adding to what the raster already holds. Each pixel
// inside the radius is treated as a point on a sphere facing the viewer.
void ShadedBall(Raster& r, Vec2 c, float radius, int skin, int k, bool glow) {
    if (glow)
        r.Fill(Circle(c, radius * 1.25f),
               Radial(WithAlpha(BallColour(skin, k), 0.5f), WithAlpha(BallColour(skin, k), 0), c,
                      radius * 1.25f),
               2);
    r.Shadow(Circle({c.x, c.y + radius * 0.06f}, radius), {0, 0}, radius * 0.08f, 0.35f);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            float dx = (static_cast<float>(x) + 0.5f - c.x) / radius,
                  dy = (static_cast<float>(y) + 0.5f - c.y) / radius;
            float rr = dx * dx + dy * dy;
            // Lets through about one percent of the radius beyond the rim, as the soft edge
            // reaches slightly past it.
            if (rr > 1.02f) continue;
            float cover = Clamp01((1 - std::sqrt(rr)) * radius + 0.5f);
            // The depth of the sphere's surface towards the viewer; pixels just past the rim would
            // give a negative root, hence the maximum.
            float nz = std::sqrt(std::max(0.0f, 1 - rr));
            // The visible half spans a half turn, so u covers 0.25 to 0.75, and the added 0.1
            // turns the skin a little. Fract at the lookup keeps u in range.
            float u = std::atan2(dx, nz) / (2 * kPi) + 0.5f + 0.1f,
                  v = std::acos(std::clamp(dy, -1.0f, 1.0f)) / kPi;
            Rgba s = BallSkin(skin, k, Fract(u), v);
            // The light comes from the upper left, towards the viewer. The middle is fully lit at
            // 0.55 + 0.6 * 0.8, clamped to 1, while the lower right rim drops to about 0.19.
            float light = Clamp01(0.55f + 0.6f * (-dx * 0.35f - dy * 0.5f + nz * 0.8f));
            Rgba lit = Mix(Darker(s, 0.45f), s, light);
            float shine = std::pow(Clamp01(-dx * 0.4f - dy * 0.55f + nz * 0.73f), 40);
            lit = Mix(lit, kWhite, shine * 0.8f);
            Rgba old = r.Get(x, y);
            Rgba out = Mix(old, lit, cover);
            out.a = std::max(old.a, cover);
            // Get returns black for an empty pixel, so mixing with it would darken the rim. Here
            // the lit colour is kept whole and only its alpha carries the coverage.
            if (old.a <= 0) out = WithAlpha(lit, cover);
            r.Set(x, y, out);
        }
}

void RoadPreview(Raster& r, int road, int theme) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    float horizon = h * 0.32f;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            float fy = static_cast<float>(y) + 0.5f, fx = static_cast<float>(x) + 0.5f;
            // The view spans -0.6 to 0.6 sideways, and its height is measured from the horizon
            // row, so the sky's own horizon falls where the road begins.
            Rgba c = SkyColour(theme, {(fx / w - 0.5f) * 1.2f, (horizon - fy) / h * 1.6f, 1});
            if (fy > horizon) {
                float depth = (fy - horizon) / (h - horizon);  // 0 far .. 1 near
                float half = 0.04f + depth * 0.5f;
                // Maps the road's left edge to 0 and its right edge to 1 on each row, so markings
                // converge with the narrowing road.
                float u = (fx / w - 0.5f) / half * 0.5f + 0.5f;
                if (u >= 0 && u <= 1) {
                    // Dividing by depth gives the perspective: v is about 1.4 at the bottom and 30
                    // at the horizon, so tiles crowd together far away. The 0.05 keeps the horizon
                    // finite.
                    float v = 1.5f / (depth + 0.05f);
                    Rgba s = RoadSurface(road, u, Fract(v));
                    // Haze: the sky shows through by about half at the horizon and no longer from
                    // depth 0.35 on.
                    c = Mix(s, c, Clamp01(0.35f - depth) * 1.5f);
                }
            }
            r.Set(x, y, c);
        }
}

void ThemePicture(Raster& r, int theme, bool greyed) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Theme t = ThemeOf(theme);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            float fx = (static_cast<float>(x) + 0.5f) / w, fy = (static_cast<float>(y) + 0.5f) / h;
            Rgba c = SkyColour(theme, {(fx - 0.5f) * 1.4f, (0.62f - fy) * 1.5f, 1});
            // Two rows of rolling hills and a road winding into them.
            float hill1 = 0.62f + 0.05f * std::sin(fx * 7 + static_cast<float>(theme));
            float hill2 = 0.72f + 0.06f * std::sin(fx * 5 + 2 + static_cast<float>(theme) * 0.7f);
            // The nearer hills and then the road overwrite this colour, so the tests must stay in
            // far-to-near order.
            if (fy > hill1) c = Mix(t.ground, t.zenith, 0.35f);
            if (fy > hill2) c = Mix(t.ground, kInk, 0.2f);
            float depth = Clamp01((fy - 0.64f) / 0.36f);
            // The bend is zero at both ends, through the sine at depth 0 and the factor 1 - depth
            // at depth 1, so the road starts and ends in the middle.
            float centre = 0.5f + 0.12f * std::sin(depth * 5) * (1 - depth);
            float half = 0.02f + depth * 0.28f;
            if (fy > 0.64f && std::fabs(fx - centre) < half) {
                float u = (fx - centre) / half * 0.5f + 0.5f;
                c = RoadSurface(theme % kRoads, u, Fract(1.2f / (depth + 0.08f)));
            }
            if (greyed) {
                // The weights add up to 1, so white stays at full brightness before the navy tint
                // goes over it.
                float l = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b;
                c = Mix(Rgba{l, l, l, 1}, kNavy, 0.35f);
            }
            c.a = 1;
            r.Set(x, y, c);
        }
}

namespace {

bool Save(const Raster& r, const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // The error code only stops this call from throwing. If the folder could not be made, the
    // write below fails and reports the path.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (!r.WritePng(path.string())) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// An equirectangular skin: u around, v from pole to pole.
Raster BallTexture(int skin, int k) {
    Raster r(256, 128);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            // Sampling at texel centres keeps u and v strictly between 0 and 1, so neither the
            // seam nor a pole is computed twice.
            float u = (static_cast<float>(x) + 0.5f) / 256, v = (static_cast<float>(y) + 0.5f) / 128;
            Rgba c = BallSkin(skin, k, u, v);
            c.a = 1;
            r.Set(x, y, c);
        }
    return r;
}

Raster SkyFace(int theme, int face) {
    constexpr int kSize = 384;
    Raster r(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Both run over -1..1 across a cube face. Image rows go down while y goes up, hence
            // the -t on the side faces. Neighbours share directions at their borders: front at s =
            // 1 and right at s = -1 both give {1, -t, 1}, so the sky meets there.
            float s = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1,
                  t = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            Vec3 d;
            switch (face) {
                case 0:
                    d = {s, -t, 1};
                    break;  // front
                case 1:
                    d = {-s, -t, -1};
                    break;  // back
                case 2:
                    d = {-1, -t, s};
                    break;  // left
                case 3:
                    d = {1, -t, -s};
                    break;  // right
                case 4:
                    d = {s, 1, t};
                    break;  // up
                default:
                    d = {s, -1, -t};
                    break;  // down
            }
            r.Set(x, y, SkyColour(theme, d));
        }
    return r;
}

Raster RoadTexture(int road) {
    Raster r(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            Rgba c =
                RoadSurface(road, (static_cast<float>(x) + 0.5f) / 256, (static_cast<float>(y) + 0.5f) / 256);
            c.a = 1;
            r.Set(x, y, c);
        }
    return r;
}

// The tutorial's arrow over what to take: a chunky chevron pointing down.
Raster ArrowPicture() {
    Raster r(128, 128);
    // Drawn point up: the road's quads show pictures with their rows flipped.
    Sdf arrow = Union(Box({64, 88}, {20, 30}, 6), Triangle({20, 62}, {108, 62}, {64, 10}));
    // The shadow is moved up because the picture is shown flipped; on the road it falls below the
    // arrow.
    r.Shadow(arrow, {0, -4}, 4, 0.4f);
    // A negative inset grows the shape by 4 pixels, leaving a dark border once the arrow is filled
    // over it.
    r.Fill(Inset(arrow, -4), Darker(kOrange, 0.2f));
    r.Fill(arrow, Vertical(kOrange, Hex(0xFFF07A), 10, 118));
    return r;
}

// Particle looks: a soft round glow, a four-point sparkle and a ring.
Raster Particle(int kind) {
    Raster r(64, 64);
    Vec2 c{32, 32};
    if (kind == 0) {
        r.Fill(Circle(c, 31), Radial(Rgba{1, 1, 1, 1}, Rgba{1, 1, 1, 0}, c, 31), 1);
    } else if (kind == 1) {
        r.Fill(Circle(c, 30), Radial(Rgba{1, 1, 1, 0.5f}, Rgba{1, 1, 1, 0}, c, 30), 1);
        r.Fill(Star(c, 30, 5, 4), Radial(Rgba{1, 1, 1, 1}, Rgba{1, 1, 1, 0.2f}, c, 30), 1.5f);
    } else {
        // The soft halo ends inside the picture: cut at its edge it showed the quad's square.
        r.Fill(Outline(Circle(c, 22), 3), Rgba{1, 1, 1, 1}, 2);
        // This band reaches radius 29, and its soft edge ends at 31, just short of the border at
        // 32.
        r.Fill(Outline(Circle(c, 22), 7), Rgba{1, 1, 1, 0.3f}, 4);
    }
    return r;
}

// The run's pickups and gates.
Raster CoinTexture() {
    Raster r(128, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / 128, v = (static_cast<float>(y) + 0.5f) / 64;
            // Sixteen whole waves fit around, so the ridges meet where the texture wraps.
            float ridge = 0.5f + 0.5f * std::cos(u * 2 * kPi * 16);
            Rgba c = Mix(Hex(0xE39A12), Hex(0xFFE27A), 0.35f + 0.45f * ridge * Band(v, 0.5f, 0.3f, 0.1f));
            c = Mix(c, kWhite, Band(v, 0.3f, 0.03f, 0.03f) * 0.5f);
            c.a = 1;
            r.Set(x, y, c);
        }
    return r;
}

Raster MysteryBoxTexture() {
    Raster r(128, 128);
    r.Fill(Box({64, 64}, {64, 64}), Vertical(Hex(0xB04BFF), Hex(0x6A14C8), 0, 128));
    r.Fill(Outline(Box({64, 64}, {58, 58}, 10), 3), WithAlpha(kWhite, 0.35f));
    r.Fill(Box({64, 64}, {12, 64}), Vertical(Hex(0xFFE45C), Hex(0xF5B70F), 0, 128));
    // The gradient runs from 52 to 76, the ribbon's own height, so this narrow strip shows the
    // full range of colours. The disc drawn next covers the crossing.
    r.Fill(Box({64, 64}, {64, 12}), Vertical(Hex(0xFFE45C), Hex(0xF5B70F), 52, 76));
    r.Fill(Circle({64, 64}, 26), Hex(0x8D13FA));
    r.Text("?", {64, 64}, 40, kWhite, 2, kInk);
    return r;
}

// A gate's curtain between its posts: white, so the gate's colour tints it; diagonal light
// stripes over a haze that is strongest at the top and bottom edges, clear in the middle.
Raster GateCurtain() {
    Raster r(256, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / 256, v = (static_cast<float>(y) + 0.5f) / 128;
            // Both factors are whole numbers, so the stripes continue across opposite borders. The
            // sum is never negative, which lets fmod stand in for Fract.
            float stripe = Band(std::fmod(u * 8 + v * 2, 1.0f), 0.5f, 0.16f, 0.08f);
            float edge = std::max(Band(v, 0.0f, 0.1f, 0.12f), Band(v, 1.0f, 0.1f, 0.12f));
            float haze = 0.18f + 0.5f * std::pow(std::fabs(v - 0.5f) * 2, 2.0f);
            // The haze runs from 0.18 in the middle to 0.68 at the borders; with the edge added
            // the sum passes 1, hence the cap.
            float a = std::min(1.0f, haze + 0.35f * stripe + 0.6f * edge);
            r.Set(x, y, Rgba{1, 1, 1, a});
        }
    return r;
}

// A gate's posts and beam: white with a bright core line, darker rims and light rings, so
// the tinted frame reads as a rounded, lit bar.
Raster GateFrame() {
    Raster r(64, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 64; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / 64, v = (static_cast<float>(y) + 0.5f) / 256;
            // A half sine across the width takes brightness from 0.62 at the sides to 1 in the
            // middle, which gives the flat bar its rounded look.
            float round = 0.62f + 0.38f * std::sin(u * kPi);
            float core = Band(u, 0.5f, 0.05f, 0.04f);
            float ring = Band(std::fmod(v * 6, 1.0f), 0.5f, 0.05f, 0.03f);
            float l = std::min(1.0f, round + 0.35f * core + 0.25f * ring);
            r.Set(x, y, Rgba{l, l, l, 1});
        }
    return r;
}

Raster LoadingBackground() {
    Raster r(540, 960);
    Theme t = ThemeOf(1);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            float fx = (static_cast<float>(x) + 0.5f) / 540, fy = (static_cast<float>(y) + 0.5f) / 960;
            Rgba c = Mix(Hex(0x3A1C8C), Hex(0x12092E), fy);
            float glow = std::exp(-((fx - 0.5f) * (fx - 0.5f) * 6 + (fy - 0.42f) * (fy - 0.42f) * 9));
            c = Mix(c, Hex(0xC2338F), glow * 0.55f);
            // A road running from the bottom into the glow.
            float depth = Clamp01((fy - 0.55f) / 0.45f);
            float half = 0.015f + depth * 0.42f;
            if (fy > 0.55f && std::fabs(fx - 0.5f) < half) {
                float u = (fx - 0.5f) / half * 0.5f + 0.5f;
                Rgba s = RoadSurface(0, u, Fract(1.0f / (depth + 0.06f)));
                // The road fades in from the glow and is solid from a third of its depth.
                c = Mix(c, s, Clamp01(depth * 3));
            }
            c.a = 1;
            r.Set(x, y, c);
        }
    (void)t;
    // Soft light dots, like stage lights out of focus.
    const float dots[][4] = {{80, 140, 40, 0},  {470, 220, 55, 2}, {420, 90, 25, 3}, {120, 420, 30, 1},
                             {500, 470, 20, 0}, {60, 610, 22, 3},  {300, 60, 18, 2}};
    // A dot's fourth number picks its colour from this list; the first three are its centre and
    // radius.
    const Rgba cols[] = {palette::kPurple, palette::kYellow, palette::kCyan, palette::kPink};
    for (auto& d : dots)
        r.Fill(Circle({d[0], d[1]}, d[2]),
               Radial(WithAlpha(cols[static_cast<int>(d[3])], 0.45f),
                      WithAlpha(cols[static_cast<int>(d[3])], 0), {d[0], d[1]}, d[2]),
               2);
    // Balls waiting on the road.
    ShadedBall(r, {270, 840}, 46, 0, 2, true);
    ShadedBall(r, {190, 700}, 22, 0, 0);
    ShadedBall(r, {350, 690}, 20, 0, 3);
    ShadedBall(r, {270, 640}, 14, 0, 1);
    return r;
}

Raster Logo() {
    Raster r(512, 256);
    const char* word = "BEATROLL";
    const Rgba cols[] = {palette::kPink, palette::kYellow, palette::kCyan, palette::kPurple};
    r.Shadow(Box({256, 128}, {236, 70}, 60), {0, 8}, 10, 0.4f);
    r.Fill(Box({256, 128}, {236, 70}, 60), Vertical(Hex(0xFFFFFF), Hex(0xE6E0FF), 58, 198));
    r.Fill(Outline(Box({256, 128}, {228, 62}, 54), 3), WithAlpha(palette::kPurple, 0.25f));
    // The word in one colour at a time, each letter on its own little bounce.
    float x = 52;
    for (int i = 0; word[i]; ++i) {
        // Each letter gets its own small canvas, so the outline search scans that instead of the
        // whole logo. The 51-pixel step is less than the canvas width of 80, so only the
        // transparent margins are meant to overlap; the last letter starts at 52 + 7 * 51 = 409.
        Raster letter(80, 120);
        letter.Text(std::string(1, word[i]), {40, 62}, 84, cols[i % 4], 5, palette::kInk);
        r.Draw(letter, x, 64 + ((i % 2) ? 6.0f : -4.0f));
        x += 51;
    }
    // A ball rolling off the end.
    ShadedBall(r, {468, 60}, 30, 0, 3);
    return r;
}

Raster AvatarHolder() {
    Raster r(128, 128);
    r.Fill(Circle({64, 64}, 62), Vertical(palette::kLavender, palette::kGrey, 0, 128));
    r.Fill(Circle({64, 50}, 22), Rgba{1, 1, 1, 0.9f});
    // Cutting the large circle with one of radius 60 keeps the shoulders inside the backdrop of
    // radius 62.
    r.Fill(Intersect(Circle({64, 122}, 44), Circle({64, 64}, 60)), Rgba{1, 1, 1, 0.9f});
    return r;
}

}  // namespace

// Returns false at the first file that cannot be saved, with its path in the error; files written
// before it stay on disk.
bool WriteScenery(const std::string& assets, std::string& error) {
    namespace fs = std::filesystem;
    fs::path root(assets);
    fs::path tex = root / "Textures";
    for (int i = 0; i < kBallSkins; ++i)
        for (int k = 0; k < 4; ++k) {
            std::string base = "ball_" + std::to_string(i) + "_" + std::to_string(k);
            if (!Save(BallTexture(i, k), tex / "Ball" / (base + ".png"), error)) return false;
            Raster flat(128, 128);
            ShadedBall(flat, {64, 64}, 58, i, k);
            if (!Save(flat, tex / "BallSprite" / (base + "_f.png"), error)) return false;
            Raster lit(128, 128);
            // The radius is smaller than in the plain sprite to leave room for the glow: 46 * 1.25
            // = 57.5, inside the 64 available.
            ShadedBall(lit, {64, 64}, 46, i, k, true);
            if (!Save(lit, tex / "BallSprite" / (base + "_l.png"), error)) return false;
        }
    // The order must match the face numbers in SkyFace, or sides would be saved under the wrong
    // names.
    static const char* kSides[] = {"_front", "_back", "_left", "_right", "_up", "_down"};
    for (int theme = 0; theme < kThemes; ++theme)
        for (int face = 0; face < 6; ++face)
            if (!Save(SkyFace(theme, face), tex / "SkyBox" / (std::to_string(theme) + kSides[face] + ".png"),
                      error))
                return false;
    // The loop deliberately runs one past the numbered roads; the extra index is saved under the
    // name RoadCG.
    for (int road = 0; road <= kRoads; ++road) {
        std::string name = road < kRoads ? "Road_" + std::to_string(road) : "RoadCG";
        if (!Save(RoadTexture(road), tex / "Road" / (name + ".png"), error)) return false;
    }
    // The names follow the kind numbers that Particle tests: 0 glow, 1 sparkle, otherwise the
    // ring.
    static const char* kParticles[] = {"glow", "sparkle", "ring"};
    for (int p = 0; p < 3; ++p)
        if (!Save(Particle(p), tex / "Fx" / (std::string(kParticles[p]) + ".png"), error)) return false;
    if (!Save(CoinTexture(), tex / "Run" / "coin.png", error)) return false;
    if (!Save(ArrowPicture(), tex / "Run" / "arrow.png", error)) return false;
    if (!Save(MysteryBoxTexture(), tex / "Run" / "mystery_box.png", error)) return false;
    if (!Save(GateCurtain(), tex / "Run" / "gate_curtain.png", error)) return false;
    if (!Save(GateFrame(), tex / "Run" / "gate_frame.png", error)) return false;
    if (!Save(LoadingBackground(), tex / "UI" / "loading_bg.png", error)) return false;
    if (!Save(Logo(), tex / "UI" / "logo.png", error)) return false;
    if (!Save(AvatarHolder(), tex / "UI" / "avatar_holder.png", error)) return false;
    return true;
}

}  // namespace art
