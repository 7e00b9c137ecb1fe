/*
 * Describes the sprites of the interface in code: buttons, windows, icons, song covers and flags.
 * Glyph functions return shapes as signed distances, negative inside, with y growing downwards and
 * measures given as shares of a size s; the pieces below shade and colour them, and three public
 * functions list the named sprites. A list holds only sizes and draw functions, which run later
 * when the atlas is written, so what they capture is held by value. InterfaceSprites already takes
 * in the other two lists.
 */
#include "Interface.h"

#include <cmath>
#include <string>

#include "Palette.h"
#include "Scenery.h"

namespace art {

namespace {
using namespace palette;

// ------------------------------------------------------------------ glyphs (white shapes)

Sdf NoteGlyph(Vec2 c, float s) {
    // The head turns about its own centre, so tilting it doesn't move it. It reaches to about
    // -0.01 s and the stem starts at -0.065 s, so the two overlap. The flag starts at the stem's
    // top left corner, at -0.065 s and -0.36 s.
    Sdf head = Rotated(Box({c.x - 0.16f * s, c.y + 0.24f * s}, {0.15f * s, 0.11f * s}, 0.11f * s),
                       {c.x - 0.16f * s, c.y + 0.24f * s}, -20);
    Sdf stem = Box({c.x - 0.03f * s, c.y - 0.06f * s}, {0.035f * s, 0.3f * s});
    Sdf flag = Polygon({{c.x - 0.065f * s, c.y - 0.36f * s},
                        {c.x + 0.24f * s, c.y - 0.2f * s},
                        {c.x + 0.2f * s, c.y - 0.08f * s},
                        {c.x - 0.01f * s, c.y - 0.2f * s}});
    return Union(Union(head, stem), flag);
}

// The teeth are an eight-pointed star grown by 0.03 s, which also softens its tips. The hole is
// cut last, out of the joined shape, so that it goes through both parts.
Sdf GearGlyph(Vec2 c, float s) {
    Sdf teeth = Star(c, 0.38f * s, 0.3f * s, 8, 0);
    Sdf body = Union(Circle(c, 0.3f * s), Inset(teeth, -0.03f * s));
    return Subtract(body, Circle(c, 0.13f * s));
}

// The half-plane is negative above the ring's centre and so keeps only its upper half as the
// handle. The handle ends at -0.17 s and the bag begins at -0.18 s, which leaves no gap between
// them.
Sdf BagGlyph(Vec2 c, float s) {
    Sdf bag = Box({c.x, c.y + 0.08f * s}, {0.3f * s, 0.26f * s}, 0.08f * s);
    Sdf handle = Intersect(Outline(Circle({c.x, c.y - 0.17f * s}, 0.15f * s), 0.045f * s),
                           [c, s](Vec2 p) { return p.y - (c.y - 0.17f * s); });
    return Union(bag, handle);
}

// The triangle reaches from -0.18 s to 0.28 s, further to the right than to the left, because its
// mass sits at the flat side. The negative inset grows it and rounds the corners.
Sdf PlayGlyph(Vec2 c, float s) {
    return Inset(Triangle({c.x - 0.18f * s, c.y - 0.26f * s}, {c.x + 0.28f * s, c.y},
                          {c.x - 0.18f * s, c.y + 0.26f * s}),
                 -0.02f * s);
}

// The box reaches to -0.12 s and the cone starts at -0.16 s, so they overlap. The cone ends at
// 0.04 s, which leaves the right side free for waves or a cross.
Sdf SpeakerGlyph(Vec2 c, float s) {
    Sdf box = Box({c.x - 0.2f * s, c.y}, {0.08f * s, 0.1f * s}, 0.02f * s);
    Sdf cone = Polygon({{c.x - 0.16f * s, c.y - 0.1f * s},
                        {c.x + 0.04f * s, c.y - 0.28f * s},
                        {c.x + 0.04f * s, c.y + 0.28f * s},
                        {c.x - 0.16f * s, c.y + 0.1f * s}});
    return Union(box, cone);
}

// Each arc is a ring cut by a half-plane that keeps what lies to the right of 0.1 s. That is clear
// of SpeakerGlyph, which ends at 0.04 s, so both can be joined around the same centre.
Sdf WavesGlyph(Vec2 c, float s) {
    auto arc = [c, s](float r) {
        return Intersect(Outline(Circle({c.x + 0.02f * s, c.y}, r * s), 0.035f * s),
                         [c, s](Vec2 p) { return (c.x + 0.1f * s) - p.x; });
    };
    return Union(arc(0.2f), arc(0.32f));
}

// The size sets how far the arms reach and leaves their thickness at 0.06 s, so a small cross
// looks heavier than a large one.
Sdf CrossGlyph(Vec2 c, float s, float size = 0.28f) {
    return Union(Capsule({c.x - size * s, c.y - size * s}, {c.x + size * s, c.y + size * s}, 0.06f * s),
                 Capsule({c.x - size * s, c.y + size * s}, {c.x + size * s, c.y - size * s}, 0.06f * s));
}

Sdf SlashGlyph(Vec2 c, float s) {
    return Capsule({c.x - 0.32f * s, c.y - 0.32f * s}, {c.x + 0.32f * s, c.y + 0.32f * s}, 0.05f * s);
}

// The screen is cut out of the body, so the colour behind shows through it. The bars at the sides
// get shorter outwards, 0.12 s and then 0.06 s to each side of the middle, to suggest a buzz.
Sdf PhoneGlyph(Vec2 c, float s) {
    Sdf body = Subtract(Box(c, {0.15f * s, 0.27f * s}, 0.05f * s), Box(c, {0.1f * s, 0.19f * s}, 0.01f * s));
    Sdf waves = Union(
        Union(Capsule({c.x - 0.26f * s, c.y - 0.12f * s}, {c.x - 0.26f * s, c.y + 0.12f * s}, 0.03f * s),
              Capsule({c.x + 0.26f * s, c.y - 0.12f * s}, {c.x + 0.26f * s, c.y + 0.12f * s}, 0.03f * s)),
        Union(Capsule({c.x - 0.35f * s, c.y - 0.06f * s}, {c.x - 0.35f * s, c.y + 0.06f * s}, 0.03f * s),
              Capsule({c.x + 0.35f * s, c.y - 0.06f * s}, {c.x + 0.35f * s, c.y + 0.06f * s}, 0.03f * s)));
    return Union(body, waves);
}

// The tab ends at -0.12 s, below the body's top edge at -0.18 s, so the two join into one outline.
Sdf FolderGlyph(Vec2 c, float s) {
    Sdf tab = Box({c.x - 0.16f * s, c.y - 0.2f * s}, {0.14f * s, 0.08f * s}, 0.04f * s);
    Sdf body = Box({c.x, c.y + 0.04f * s}, {0.33f * s, 0.22f * s}, 0.05f * s);
    return Union(tab, body);
}

// The shaft starts at -0.06 s, a little inside the head, whose back edge is at -0.02 s.
Sdf ArrowLeftGlyph(Vec2 c, float s) {
    Sdf head = Triangle({c.x - 0.3f * s, c.y}, {c.x - 0.02f * s, c.y - 0.26f * s},
                        {c.x - 0.02f * s, c.y + 0.26f * s});
    Sdf shaft = Box({c.x + 0.1f * s, c.y}, {0.16f * s, 0.08f * s}, 0.03f * s);
    return Union(head, shaft);
}

Sdf DiscGlyph(Vec2 c, float s) {
    return Subtract(Circle(c, 0.34f * s), Circle(c, 0.07f * s));
}

// Both strokes share the point at (-0.06 s, 0.18 s) and the same thickness, so their round ends
// form a smooth elbow.
Sdf CheckGlyph(Vec2 c, float s) {
    return Union(Capsule({c.x - 0.24f * s, c.y + 0.0f * s}, {c.x - 0.06f * s, c.y + 0.18f * s}, 0.07f * s),
                 Capsule({c.x - 0.06f * s, c.y + 0.18f * s}, {c.x + 0.27f * s, c.y - 0.2f * s}, 0.07f * s));
}

Sdf PlusGlyph(Vec2 c, float s) {
    return Union(Box(c, {0.26f * s, 0.07f * s}, 0.05f * s), Box(c, {0.07f * s, 0.26f * s}, 0.05f * s));
}

// The wall starts 0.02 s above the roof's lower edge to close the seam. The door reaches down to
// 0.33 s and the wall only to 0.32 s, so the door is open at the bottom with no sill left.
Sdf HomeGlyph(Vec2 c, float s) {
    Sdf roof = Triangle({c.x - 0.36f * s, c.y - 0.02f * s}, {c.x, c.y - 0.36f * s},
                        {c.x + 0.36f * s, c.y - 0.02f * s});
    Sdf wall = Box({c.x, c.y + 0.14f * s}, {0.24f * s, 0.18f * s}, 0.03f * s);
    return Subtract(Union(roof, wall), Box({c.x, c.y + 0.22f * s}, {0.07f * s, 0.11f * s}, 0.02f * s));
}

// A wedge with its tip at the centre opens the ring at the upper right; its far edge at 0.5 s lies
// well outside the ring. The arrow head is then added over the gap, after the cut, so that the
// wedge takes nothing from it.
Sdf ReplayGlyph(Vec2 c, float s) {
    Sdf ring = Subtract(Outline(Circle(c, 0.25f * s), 0.06f * s),
                        Triangle(c, {c.x + 0.5f * s, c.y - 0.5f * s}, {c.x + 0.5f * s, c.y - 0.05f * s}));
    Sdf head = Triangle({c.x + 0.12f * s, c.y - 0.36f * s}, {c.x + 0.36f * s, c.y - 0.2f * s},
                        {c.x + 0.12f * s, c.y - 0.06f * s});
    return Union(ring, head);
}

Sdf ShareGlyph(Vec2 c, float s) {
    Vec2 a{c.x + 0.2f * s, c.y - 0.22f * s}, b{c.x - 0.2f * s, c.y}, d{c.x + 0.2f * s, c.y + 0.22f * s};
    Sdf dots = Union(Union(Circle(a, 0.1f * s), Circle(b, 0.1f * s)), Circle(d, 0.1f * s));
    return Union(dots, Union(Capsule(a, b, 0.035f * s), Capsule(b, d, 0.035f * s)));
}

Sdf TrophyGlyph(Vec2 c, float s) {
    // The half-plane keeps the lower half of the circle as the bowl. The rim, from -0.27 s to
    // -0.17 s, covers the straight cut at -0.2 s, and the stem starts at 0.02 s, inside the bowl
    // that ends at 0.06 s.
    Sdf cup = Intersect(Circle({c.x, c.y - 0.2f * s}, 0.26f * s),
                        [c, s](Vec2 p) { return (c.y - 0.2f * s) - p.y; });
    Sdf rim = Box({c.x, c.y - 0.22f * s}, {0.26f * s, 0.05f * s});
    Sdf ears = Outline(Box({c.x, c.y - 0.12f * s}, {0.3f * s, 0.09f * s}, 0.09f * s), 0.03f * s);
    Sdf stem = Box({c.x, c.y + 0.14f * s}, {0.05f * s, 0.12f * s});
    Sdf base = Box({c.x, c.y + 0.3f * s}, {0.18f * s, 0.05f * s}, 0.02f * s);
    return Union(Union(Union(cup, rim), Intersect(ears, [c, s](Vec2 p) { return (c.y - 0.02f * s) - p.y; })),
                 Union(stem, base));
}

// The circle and the box are both 0.2 s wide to each side and meet at the circle's widest row, so
// the sides run down without a step. The clapper overlaps the lip by 0.02 s.
Sdf BellGlyph(Vec2 c, float s) {
    Sdf dome =
        Union(Circle({c.x, c.y - 0.08f * s}, 0.2f * s), Box({c.x, c.y + 0.06f * s}, {0.2f * s, 0.14f * s}));
    Sdf lip = Box({c.x, c.y + 0.2f * s}, {0.3f * s, 0.05f * s}, 0.04f * s);
    return Union(Union(dome, lip), Circle({c.x, c.y + 0.3f * s}, 0.07f * s));
}

Sdf PeopleGlyph(Vec2 c, float s) {
    Sdf one = Union(Circle({c.x - 0.12f * s, c.y - 0.12f * s}, 0.11f * s),
                    Intersect(Circle({c.x - 0.12f * s, c.y + 0.25f * s}, 0.2f * s),
                              [c, s](Vec2 p) { return (c.y + 0.25f * s) - p.y; }));
    Sdf two = Union(Circle({c.x + 0.15f * s, c.y - 0.08f * s}, 0.09f * s),
                    Intersect(Circle({c.x + 0.15f * s, c.y + 0.25f * s}, 0.16f * s),
                              [c, s](Vec2 p) { return (c.y + 0.25f * s) - p.y; }));
    return Union(one, two);
}

// Opening the lock moves the shackle's centre 0.2 s to the right, and the legs follow since they
// are placed from the same centre. The left leg then still stands in the body, at 0.04 s, while
// the right one, at 0.36 s, hangs past the body's edge at 0.26 s.
Sdf LockGlyph(Vec2 c, float s, bool open) {
    Sdf body = Box({c.x, c.y + 0.1f * s}, {0.26f * s, 0.2f * s}, 0.06f * s);
    Vec2 hc{open ? c.x + 0.2f * s : c.x, c.y - 0.1f * s};
    Sdf shackle =
        Intersect(Outline(Circle(hc, 0.16f * s), 0.055f * s), [hc](Vec2 p) { return p.y - hc.y - 0.01f; });
    Sdf legs = Union(Box({hc.x - 0.16f * s, hc.y + 0.05f * s}, {0.055f * s, 0.06f * s}),
                     Box({hc.x + 0.16f * s, hc.y + 0.05f * s}, {0.055f * s, 0.06f * s}));
    Sdf hole =
        Union(Circle({c.x, c.y + 0.07f * s}, 0.05f * s), Box({c.x, c.y + 0.15f * s}, {0.02f * s, 0.07f * s}));
    // The keyhole is cut from the finished shape, so the colour behind the lock shows through it.
    return Subtract(Union(body, Union(shackle, legs)), hole);
}

// The points go round from the lower left, mirrored about the middle, with the centre spike the
// highest. The negative inset blunts the spikes.
Sdf CrownGlyph(Vec2 c, float s) {
    Sdf crown = Polygon({{c.x - 0.34f * s, c.y + 0.22f * s},
                         {c.x - 0.38f * s, c.y - 0.2f * s},
                         {c.x - 0.16f * s, c.y - 0.02f * s},
                         {c.x, c.y - 0.3f * s},
                         {c.x + 0.16f * s, c.y - 0.02f * s},
                         {c.x + 0.38f * s, c.y - 0.2f * s},
                         {c.x + 0.34f * s, c.y + 0.22f * s}});
    return Inset(crown, -0.02f * s);
}

Sdf GiftGlyph(Vec2 c, float s) {
    return Union(Box({c.x, c.y + 0.1f * s}, {0.28f * s, 0.22f * s}, 0.04f * s),
                 Box({c.x, c.y - 0.15f * s}, {0.33f * s, 0.08f * s}, 0.04f * s));
}

// The cloth starts at -0.2 s, inside the pole, whose right edge is at -0.185 s.
Sdf FlagGlyph(Vec2 c, float s) {
    Sdf pole = Box({c.x - 0.22f * s, c.y + 0.02f * s}, {0.035f * s, 0.34f * s}, 0.02f * s);
    Sdf cloth = Polygon({{c.x - 0.2f * s, c.y - 0.32f * s},
                         {c.x + 0.3f * s, c.y - 0.22f * s},
                         {c.x + 0.3f * s, c.y + 0.02f * s},
                         {c.x - 0.2f * s, c.y - 0.06f * s}});
    return Union(pole, cloth);
}

// The three steps differ in height but share a foot at 0.3 s: 0.02 + 0.28, 0.1 + 0.2 and 0.16 +
// 0.14. A step that is made taller needs its centre moved up by as much as its half height grows.
Sdf PodiumGlyph(Vec2 c, float s) {
    return Union(Union(Box({c.x, c.y + 0.02f * s}, {0.1f * s, 0.28f * s}, 0.02f * s),
                       Box({c.x - 0.22f * s, c.y + 0.1f * s}, {0.1f * s, 0.2f * s}, 0.02f * s)),
                 Box({c.x + 0.22f * s, c.y + 0.16f * s}, {0.1f * s, 0.14f * s}, 0.02f * s));
}

// The road widens downwards as if seen from above its near end, and the lower dash is larger for
// the same reason. The dashes are holes, so they take the colour of the badge.
Sdf RoadGlyph(Vec2 c, float s) {
    Sdf road = Polygon({{c.x - 0.1f * s, c.y - 0.32f * s},
                        {c.x + 0.1f * s, c.y - 0.32f * s},
                        {c.x + 0.34f * s, c.y + 0.32f * s},
                        {c.x - 0.34f * s, c.y + 0.32f * s}});
    Sdf dashes = Union(Box({c.x, c.y - 0.18f * s}, {0.02f * s, 0.06f * s}),
                       Box({c.x, c.y + 0.12f * s}, {0.035f * s, 0.1f * s}));
    return Subtract(road, dashes);
}

// ------------------------------------------------------------------ pieces

SpriteArt Art(std::string name, int w, int h, std::function<void(Raster&)> draw) {
    // The border stays at its zeros, which marks a sprite that isn't sliced. The draw function is
    // only stored here and called when the atlas is written, so it must not refer to locals of the
    // function that builds the list.
    SpriteArt a;
    a.name = std::move(name);
    a.width = w;
    a.height = h;
    a.draw = std::move(draw);
    return a;
}

// One width serves all four edges, so it must stay below half of the shorter side to leave
// something to stretch: a border of 46 leaves 128 - 92 = 36 pixels in the middle.
SpriteArt Sliced(std::string name, int w, int h, int border, std::function<void(Raster&)> draw) {
    SpriteArt a = Art(std::move(name), w, h, std::move(draw));
    for (int& b : a.border) b = border;
    return a;
}

Vec2 Mid(const Raster& r) {
    return {static_cast<float>(r.width()) / 2, static_cast<float>(r.height()) / 2};
}
// The shorter side, so that a glyph scaled by it fits a sprite that isn't square.
float Size(const Raster& r) {
    return static_cast<float>(std::min(r.width(), r.height()));
}

// A white glyph with a soft shadow of its own.
void Glyph(Raster& r, const Sdf& g, Rgba colour = kWhite) {
    // The shadow comes first, or it would darken the glyph itself.
    r.Shadow(g, {0, 2}, 2, 0.3f);
    r.Fill(g, colour);
}

// A round raised badge with a glyph.
void Badge(Raster& r, Rgba base, const Sdf& glyph, Rgba glyphColour = kWhite) {
    // The disc sits a little above the middle to make room for its raised edge. At 112 pixels the
    // radius is 49.3, which leaves 4.5 pixels above the disc and 9 below.
    Vec2 c = Mid(r);
    float s = Size(r);
    Raised(r, Circle({c.x, c.y - s * 0.02f}, s * 0.44f), base, s * 0.04f, s / 48);
    Glyph(r, glyph, glyphColour);
}

// All measures follow from the radius, so the same coin works at 52 pixels in the currency icon
// and at about 23 on top of a chest.
void Coin(Raster& r, Vec2 c, float radius) {
    Raised(r, Circle(c, radius), kGold, radius * 0.12f, radius / 24);
    r.Fill(Outline(Circle({c.x, c.y - radius * 0.05f}, radius * 0.64f), radius * 0.05f),
           WithAlpha(Darker(kGold, 0.25f), 0.7f));
    r.Fill(Star({c.x, c.y - radius * 0.05f}, radius * 0.42f, radius * 0.18f), Lighter(kGold, 0.55f));
}

// Draws from back to front: shadow, a darker full shape, then a bright shape inset by 4 percent,
// so that the dark one remains as a rim. The facets are cut to the inner shape to keep that rim
// whole. They only lighten or darken what is below them, so another base colour needs no other
// change.
void Gem(Raster& r, Vec2 c, float s, Rgba base = kCyan) {
    std::vector<Vec2> outline = {{c.x - 0.5f * s, c.y - 0.12f * s},
                                 {c.x - 0.26f * s, c.y - 0.4f * s},
                                 {c.x + 0.26f * s, c.y - 0.4f * s},
                                 {c.x + 0.5f * s, c.y - 0.12f * s},
                                 {c.x, c.y + 0.46f * s}};
    Sdf gem = Polygon(outline);
    r.Shadow(gem, {0, s * 0.05f}, s * 0.05f, 0.35f);
    r.Fill(gem, Darker(base, 0.3f));
    Sdf inner = Inset(gem, s * 0.04f);
    r.Fill(inner, Vertical(Lighter(base, 0.45f), base, c.y - 0.4f * s, c.y + 0.46f * s));
    // Facets: the table on top, and lighter and darker sides below it.
    r.Fill(Intersect(inner, Polygon({{c.x - 0.26f * s, c.y - 0.4f * s},
                                     {c.x + 0.26f * s, c.y - 0.4f * s},
                                     {c.x + 0.14f * s, c.y - 0.12f * s},
                                     {c.x - 0.14f * s, c.y - 0.12f * s}})),
           WithAlpha(kWhite, 0.45f));
    r.Fill(Intersect(inner, Triangle({c.x - 0.14f * s, c.y - 0.12f * s}, {c.x, c.y + 0.46f * s},
                                     {c.x - 0.5f * s, c.y - 0.12f * s})),
           WithAlpha(kWhite, 0.2f));
    r.Fill(Intersect(inner, Triangle({c.x + 0.14f * s, c.y - 0.12f * s}, {c.x + 0.5f * s, c.y - 0.12f * s},
                                     {c.x, c.y + 0.46f * s})),
           WithAlpha(Darker(base, 0.4f), 0.35f));
    // The sparkle goes on last and isn't cut to the gem's inner shape.
    r.Fill(Star({c.x - 0.22f * s, c.y - 0.26f * s}, s * 0.1f, s * 0.025f, 4), kWhite);
}

void HeartIcon(Raster& r, Vec2 c, float s, Rgba base = kPink) {
    Raised(r, Heart(c, s), base, s * 0.05f, s / 80);
}

void StarIcon(Raster& r, Vec2 c, float s, Rgba base) {
    // Growing the star by 0.02 s rounds its tips and brings their reach to about 0.5 s, so s is
    // roughly the full width: at 60 it fits a sprite of 64 pixels.
    Sdf star = Inset(Star(c, s * 0.48f, s * 0.22f), -s * 0.02f);
    Raised(r, star, base, s * 0.05f, s / 80);
}

// A rounded window or card, sliced.
void Panel(Raster& r, Rgba top, Rgba bottom, float radius, Rgba rim) {
    // The body covers 6 to w - 6 across and 6 to h - 12 down; the wider margin at the bottom holds
    // the shadow, which is moved down by 5. On a 200 pixel sprite that is rows 6 to 188. The
    // gradient uses the same two rows, so its colours start and end at the body's edges.
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Sdf shape = Box({w / 2, h / 2 - 3}, {w / 2 - 6, h / 2 - 9}, radius);
    r.Shadow(shape, {0, 5}, 5, 0.4f);
    r.Fill(shape, rim);
    r.Fill(Inset(shape, 5), Vertical(top, bottom, 6, h - 12));
    // The gloss covers only what lies above row 30. The window sprites have borders of 60 pixels
    // or more, so it stays in the top edge and isn't stretched with the window.
    r.Fill(Intersect(Inset(shape, 8), [](Vec2 p) { return p.y - 30; }), Rgba{1, 1, 1, 0.08f}, 2);
}

// The plate runs from column 6 to 122 with corners of radius 40. The left corner ends at 6 + 40 =
// 46, exactly the border, so widening a button doesn't stretch its corners. Change radius and
// border together.
SpriteArt ButtonArt(const std::string& name, Rgba base) {
    return Sliced(name, 128, 128, 46, [base](Raster& r) {
        Raised(r, Box({64, 61}, {58, 56}, 40), base, 5, 1.6f);
    });
}

// The glyph is moved up by the same 2 percent as the disc in Badge, so it stays centred on it, and
// scaled to 0.9 to keep off the edge. The size must be passed through as given, since both are
// worked out from the raster when it is drawn.
SpriteArt BadgeArt(const std::string& name, Rgba base, std::function<Sdf(Vec2, float)> glyph,
                   int size = 128) {
    return Art(name, size, size, [base, glyph](Raster& r) {
        Vec2 c = Mid(r);
        float s = Size(r);
        Badge(r, base, glyph({c.x, c.y - s * 0.02f}, s * 0.9f));
    });
}

// A tab or header icon: the glyph alone, bright when active, muted otherwise.
SpriteArt TabIcon(const std::string& name, bool active, std::function<Sdf(Vec2, float)> glyph) {
    return Art(name, 112, 112, [active, glyph](Raster& r) {
        // Without a disc around it the glyph can be larger than the sprite's size suggests: at 112
        // pixels s is 128.8, and the gear, which reaches 0.41 s, ends about 53 pixels from the
        // middle, still inside the 56.
        Sdf g = glyph(Mid(r), Size(r) * 1.15f);
        if (active)
            r.Fill(Circle(Mid(r), 52), Radial(WithAlpha(kYellow, 0.35f), WithAlpha(kYellow, 0), Mid(r), 52),
                   2);
        Glyph(r, g, active ? kWhite : WithAlpha(kLavender, 0.8f));
    });
}

// The notch is cut into the right end with its tip at w - 22. In a label of 160 pixels that is
// column 138, inside the right border that starts at 136, so a longer label keeps the notch's
// width.
void Ribbon(Raster& r, Rgba base) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Sdf tag = Polygon({{6, 6}, {w - 6, 6}, {w - 22, h / 2}, {w - 6, h - 10}, {6, h - 10}});
    Raised(r, Inset(tag, -2), base, 4, 1);
}

void Chest(Raster& r, bool diamonds) {
    Vec2 c = Mid(r);
    float s = Size(r);
    Rgba wood = Hex(0xB5652B), trim = kGold;
    // The treasure is drawn before the box, so the box's front covers the line where they meet.
    // Three pieces stand 0.2 s apart around the middle.
    if (diamonds)
        for (int i = 0; i < 3; ++i)
            Gem(r, {c.x - 0.2f * s + 0.2f * s * static_cast<float>(i), c.y - 0.2f * s}, s * 0.3f);
    else
        for (int i = 0; i < 3; ++i)
            Coin(r, {c.x - 0.2f * s + 0.2f * s * static_cast<float>(i), c.y - 0.18f * s}, s * 0.13f);
    // The box is painted over the treasure, and the bands and the clasp over the box; this order
    // makes up the layers.
    Raised(r, Box({c.x, c.y + 0.18f * s}, {0.42f * s, 0.24f * s}, 0.06f * s), wood, s * 0.03f, s / 100);
    r.Fill(Box({c.x, c.y + 0.0f * s}, {0.43f * s, 0.04f * s}, 0.02f * s), trim);
    r.Fill(Box({c.x - 0.3f * s, c.y + 0.18f * s}, {0.04f * s, 0.24f * s}, 0.02f * s), trim);
    r.Fill(Box({c.x + 0.3f * s, c.y + 0.18f * s}, {0.04f * s, 0.24f * s}, 0.02f * s), trim);
    Raised(r, Box({c.x, c.y + 0.08f * s}, {0.07f * s, 0.08f * s}, 0.02f * s), trim, s * 0.015f, 0);
}

// Stripes are equal bands, listed from the top or, when vertical, from the left; a colour given
// twice makes a band of double width. At least one colour is needed, as the last index is worked
// out as size - 1. A mark with alpha 0, the default, means no disc in the middle.
SpriteArt Flag(const std::string& language, std::vector<Rgba> stripes, bool vertical,
               Rgba mark = {0, 0, 0, 0}) {
    return Art("flag_" + language, 96, 68, [stripes, vertical, mark](Raster& r) {
        Sdf shape = Box({48, 32}, {44, 28}, 10);
        r.Shadow(shape, {0, 3}, 3, 0.3f);
        auto n = static_cast<float>(stripes.size());
        r.Fill(shape, [stripes, vertical, n](Vec2 p) {
            // The flag covers columns 4 to 92 and rows 4 to 60, so t runs from 0 to 1 across it.
            // With three stripes, row 40 gives 36 / 56 = 0.64, times 3 is 1.93, so stripe 1.
            float t = vertical ? (p.x - 4) / 88 : (p.y - 4) / 56;
            // Points sampled on the outer edge can fall just outside 0 to 1; the clamp gives them
            // the first or last stripe.
            int i = std::clamp(static_cast<int>(t * n), 0, static_cast<int>(stripes.size()) - 1);
            return stripes[static_cast<std::size_t>(i)];
        });
        if (mark.a > 0) r.Fill(Circle({48, 32}, 13), mark);
        r.Fill(Intersect(shape, [](Vec2 p) { return p.y - 24; }), Rgba{1, 1, 1, 0.15f});
    });
}

}  // namespace

// Builds the sprites of the home screen: tab bar, song rows and covers, and shop tiles.
// InterfaceSprites starts from this list, so one atlas should be given one or the other; with
// both, WriteAtlas refuses the repeated names.
std::vector<SpriteArt> HomeSprites() {
    std::vector<SpriteArt> out;
    // Tab bar pieces: plain, or lit when chosen.
    for (const char* side : {"left", "center", "right"}) {
        // The side goes only into the name: all three pieces get the same plain picture and the
        // same lit one.
        std::string base = std::string("btn_home_") + side;
        out.push_back(Sliced(base, 128, 128, 44, [](Raster& r) {
            r.Fill(Box({64, 64}, {62, 60}, 36), Vertical(Hex(0x3A2F7A), Hex(0x2A2260), 4, 124));
        }));
        out.push_back(Sliced(base + "_click", 128, 128, 44, [](Raster& r) {
            Raised(r, Box({64, 62}, {60, 58}, 36), kPurple, 4, 1);
            // The yellow bar at row 112 lies inside the lower border, which starts at row 84, so
            // it keeps its thickness when the tab is made taller.
            r.Fill(Box({64, 112}, {30, 5}, 5), kYellow);
        }));
    }
    for (int i = 1; i <= 4; ++i)
        out.push_back(Art("line_" + std::to_string(i), 6, 96, [i](Raster& r) {
            float a = i == 1 ? 0.6f : i == 2 ? 0.85f : i == 3 ? 0.55f : 0.7f;
            r.Fill(Box({3, 48}, {2, 44}, 2), Vertical(WithAlpha(kWhite, 0), WithAlpha(kWhite, a), 0, 48));
            r.Fill(Box({3, 48}, {2, 44}, 2), Vertical(WithAlpha(kWhite, a), WithAlpha(kWhite, 0), 48, 96));
        }));
    // Song rows: the frame says unlocked or locked.
    out.push_back(Sliced("song_unlock", 160, 160, 62, [](Raster& r) {
        // The three row frames share this box, radius and border and differ only in colour, so a
        // row can change state without moving its edge. The corner ends at 6 + 44 = 50, inside the
        // border of 62.
        Sdf frame = Box({80, 78}, {74, 70}, 44);
        r.Shadow(frame, {0, 4}, 4, 0.35f);
        r.Fill(frame, Vertical(Hex(0x4B3A9E), Hex(0x33297A), 8, 150));
        r.Fill(Outline(Inset(frame, 3), 3), WithAlpha(kCyan, 0.9f));
    }));
    out.push_back(Sliced("song_lock", 160, 160, 62, [](Raster& r) {
        Sdf frame = Box({80, 78}, {74, 70}, 44);
        r.Shadow(frame, {0, 4}, 4, 0.35f);
        r.Fill(frame, Vertical(Hex(0x3A3560), Hex(0x2A2648), 8, 150));
        r.Fill(Outline(Inset(frame, 3), 3), WithAlpha(kLavender, 0.35f));
    }));
    out.push_back(Sliced("song_unlock_event", 160, 160, 62, [](Raster& r) {
        Sdf frame = Box({80, 78}, {74, 70}, 44);
        r.Shadow(frame, {0, 4}, 4, 0.35f);
        r.Fill(frame, Vertical(Hex(0x6A2FC0), Hex(0x3A1F8A), 8, 150));
        r.Fill(Outline(Inset(frame, 3), 3), WithAlpha(kPink, 0.95f));
    }));
    out.push_back(Sliced("label_hot", 160, 64, 24, [](Raster& r) { Ribbon(r, Hex(0xFF3D5A)); }));
    out.push_back(Sliced("label_new", 160, 64, 24, [](Raster& r) { Ribbon(r, Hex(0xFFF3A6)); }));
    out.push_back(BadgeArt("song_challenge", kPink, FlagGlyph, 112));
    out.push_back(Sliced("song_challenge_title", 240, 64, 26, [](Raster& r) { Ribbon(r, kPink); }));
    out.push_back(Art("song_note_event", 200, 200, [](Raster& r) {
        Raised(r, Box({100, 98}, {94, 92}, 36), kPurple, 5, 1.5f);
        r.Fill(Circle({100, 96}, 70), Radial(WithAlpha(kPink, 0.6f), WithAlpha(kPink, 0), {100, 96}, 70), 2);
        Glyph(r, NoteGlyph({100, 96}, 170));
    }));
    out.push_back(Art("facebook_loggedin", 200, 200, [](Raster& r) {
        Raised(r, Box({100, 98}, {94, 92}, 36), Hex(0x3B6CF0), 5, 1.5f);
        Glyph(r, PeopleGlyph({100, 100}, 170));
    }));
    for (int t = 0; t < kThemes; ++t)
        out.push_back(Art("song_" + std::to_string(t), 200, 200, [t](Raster& r) {
            // The picture is 188 pixels wide because the rounded square covers 200 less 6 on each
            // side. Drawn at (6, 4) it fills columns 6 to 194 and rows 4 to 192, exactly the
            // bounds of the shape below.
            Raster pic(188, 188);
            ThemePicture(pic, t, false);
            Raster masked(200, 200);
            Sdf shape = Box({100, 98}, {94, 94}, 36);
            masked.Shadow(shape, {0, 4}, 4, 0.4f);
            Raster clip(200, 200);
            clip.Draw(pic, 6, 4);
            // Keep only the rounded square of the picture.
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x) {
                    // The distance is taken at the middle of the pixel, hence the added half.
                    float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                    Rgba c = clip.Get(x, y);
                    // Turns distance into coverage over one pixel: at -0.5 and deeper the pixel
                    // stays whole, on the edge it keeps half its alpha, and from 0.5 outwards it
                    // is empty. This gives the cut a smooth edge.
                    c.a *= std::clamp(0.5f - d, 0.0f, 1.0f);
                    clip.Set(x, y, c);
                }
            // The cut picture goes over the shadow and the thin outline over both, so neither is
            // hidden by the square picture.
            masked.Draw(clip, 0, 0);
            masked.Fill(Outline(Inset(shape, 2), 2), WithAlpha(kWhite, 0.35f));
            r.Draw(masked, 0, 0);
        }));
    out.push_back(Art("song_disable", 200, 200, [](Raster& r) {
        // Cut to the same rounded square as the song covers, so a cover can be swapped for this
        // one in place. The shadow goes straight onto the sprite, before the picture.
        Raster pic(188, 188);
        ThemePicture(pic, 6, true);
        Sdf shape = Box({100, 98}, {94, 94}, 36);
        r.Shadow(shape, {0, 4}, 4, 0.4f);
        Raster clip(200, 200);
        clip.Draw(pic, 6, 4);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                Rgba c = clip.Get(x, y);
                // The same one-pixel edge as on the song covers; the colour is left alone and only
                // the alpha shrinks.
                c.a *= std::clamp(0.5f - d, 0.0f, 1.0f);
                clip.Set(x, y, c);
            }
        r.Draw(clip, 0, 0);
        // The lock is drawn after the cut, at its full strength over the picture.
        Glyph(r, LockGlyph({100, 100}, 110, false), WithAlpha(kWhite, 0.9f));
    }));
    // Shop tiles: borders and the road pictures.
    out.push_back(Sliced("ball_border", 160, 160, 60, [](Raster& r) {
        r.Fill(Outline(Box({80, 80}, {72, 72}, 40), 3), WithAlpha(kLavender, 0.5f));
    }));
    out.push_back(Sliced("ball_border_active", 160, 160, 60, [](Raster& r) {
        // The same box as in ball_border, so the frame stays in place when a tile becomes active.
        // The wide faint outline goes first, as a glow behind the sharp one.
        Sdf b = Box({80, 80}, {72, 72}, 40);
        r.Fill(Outline(b, 9), WithAlpha(kYellow, 0.25f), 6);
        r.Fill(Outline(b, 4), kYellow);
    }));
    for (int i = 0; i < kRoads; ++i)
        out.push_back(Art("road_" + std::to_string(i), 160, 160, [i](Raster& r) {
            // The picture is 148 pixels to match the shape, which covers columns 6 to 154 and rows
            // 4 to 152.
            Raster pic(148, 148);
            RoadPreview(pic, i, 2 + i);
            Sdf shape = Box({80, 78}, {74, 74}, 30);
            r.Shadow(shape, {0, 3}, 3, 0.35f);
            for (int y = 0; y < 160; ++y)
                for (int x = 0; x < 160; ++x) {
                    float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                    float a = std::clamp(0.5f - d, 0.0f, 1.0f);
                    // Pixels outside the shape are skipped, which keeps the shadow already drawn
                    // there.
                    if (a <= 0) continue;
                    // Takes off the shape's offset of (6, 4) to find the picture's pixel; the
                    // clamp keeps the position within 0 to 147.
                    Rgba c = pic.Get(std::clamp(x - 6, 0, 147), std::clamp(y - 4, 0, 147));
                    Rgba old = r.Get(x, y);
                    // On the edge the colour moves from the shadow's to the picture's by the
                    // coverage a. At a = 0.5 the two are mixed half and half.
                    Rgba out2 = Mix(old, c, a);
                    // The larger alpha wins, so the edge is no more transparent than the shadow
                    // below it: a shadow of 0.35 under a coverage of 0.2 stays at 0.35, and full
                    // coverage gives 1.
                    out2.a = std::max(old.a, a);
                    r.Set(x, y, out2);
                }
        }));
    return out;
}

// Collects the whole interface page: the home sprites first, the event windows last, and
// everything else in between. Names must be unique over all three lists, since WriteAtlas stops at
// the first one that is repeated.
std::vector<SpriteArt> InterfaceSprites() {
    std::vector<SpriteArt> out = HomeSprites();
    // Buttons: 0 orange (main action), 1 light, 2 dark card, 3 green, 4 cyan, 5 pink, 6 chosen
    // tab, 7 purple, 8 tab not chosen.
    const Rgba buttons[] = {kOrange, Hex(0xF2F0FF), Hex(0x3B3180), kGreen,       kCyan,
                            kPink,   kYellow,       kPurple,       Hex(0x6A6494)};
    // The 9 is the length of the array above and the index becomes part of the name, so a colour
    // put in the middle would renumber the ones after it. Add new ones at the end and raise the
    // bound.
    for (int i = 0; i < 9; ++i) out.push_back(ButtonArt("btn_bg_" + std::to_string(i), buttons[i]));
    // Buttons the screens name by what they do; their captions are drawn over them.
    const std::pair<const char*, Rgba> named[] = {{"btn_play", kGreen},         {"btn_try", kOrange},
                                                  {"btn_unlock", kYellow},      {"btn_unlock_ads", kGreen},
                                                  {"btn_unlock_note", kPurple}, {"btn_login", Hex(0x3B6CF0)},
                                                  {"btn_yes", kGreen},          {"btn_no", kPink},
                                                  {"btn_ok", kOrange},          {"btn_plus", kGreen},
                                                  {"btn_close", Hex(0xFF3D5A)}};
    for (const auto& [name, colour] : named) out.push_back(ButtonArt(name, colour));
    out.push_back(Sliced("btn_ranking", 128, 128, 46, [](Raster& r) {
        // The same plate as in ButtonArt, repeated here because the podium has to be drawn on top
        // of it.
        Raised(r, Box({64, 61}, {58, 56}, 40), kCyan, 5, 1.6f);
        Glyph(r, PodiumGlyph({64, 60}, 90));
    }));
    out.push_back(Sliced("bar_bg", 120, 100, 46, [](Raster& r) {
        // The corner radius equals half the height, 44, so the ends are half circles.
        Sdf pill = Box({60, 50}, {56, 44}, 44);
        r.Fill(pill, Rgba{0.05f, 0.03f, 0.15f, 0.75f});
        r.Fill(Outline(Inset(pill, 2), 2), WithAlpha(kWhite, 0.18f));
    }));
    // The same picture as bg_popup further down, kept under both names; change the two together if
    // they are to stay alike.
    out.push_back(Sliced("popup_bg", 200, 200, 80,
                         [](Raster& r) { Panel(r, Hex(0x4A3AA8), Hex(0x2C2470), 60, Hex(0x1E1850)); }));
    out.push_back(Sliced("loading_bg", 96, 40, 18, [](Raster& r) {
        r.Fill(Box({48, 20}, {46, 16}, 16), Rgba{0.7f, 0.7f, 0.9f, 1});
    }));
    // Drawn whole instead of sliced, so the gradient runs over the full length of 256 pixels. It
    // covers rows 4 to 36 like loading_bg, so the fill lies flush on its track.
    out.push_back(Art("loading_fill", 256, 40, [](Raster& r) {
        r.Fill(Box({128, 20}, {126, 16}, 16), Along(kPink, kYellow, {0, 20}, {256, 20}));
        r.Fill(Box({128, 13}, {118, 5}, 5), WithAlpha(kWhite, 0.35f));
    }));
    // The same shape as loading_fill in other colours.
    out.push_back(Art("event_fill", 256, 40, [](Raster& r) {
        r.Fill(Box({128, 20}, {126, 16}, 16), Along(kPurple, kPink, {0, 20}, {256, 20}));
        r.Fill(Box({128, 13}, {118, 5}, 5), WithAlpha(kWhite, 0.35f));
    }));
    out.push_back(Art("loading_pin", 96, 96, [](Raster& r) { ShadedBall(r, {48, 48}, 36, 0, 2, true); }));
    out.push_back(Art("event_gift", 112, 112, [](Raster& r) {
        Raised(r, GiftGlyph({56, 58}, 104), kPurple, 5, 1.5f);
        // The ribbon is placed by hand over GiftGlyph: the lid's middle is at 58 - 0.15 * 104 =
        // 42.4, hence the cross band at row 42. Moving or scaling the glyph means moving both
        // bands, here and in icon_gift.
        r.Fill(Box({56, 62}, {8, 32}), kYellow);
        r.Fill(Box({56, 42}, {35, 6}), kYellow);
    }));
    out.push_back(Art("icon_gift", 112, 112, [](Raster& r) {
        Raised(r, GiftGlyph({56, 58}, 104), kPink, 5, 1.5f);
        r.Fill(Box({56, 62}, {8, 32}), kYellow);
        r.Fill(Box({56, 42}, {35, 6}), kYellow);
    }));
    out.push_back(Sliced("label_new_record", 200, 80, 36, [](Raster& r) {
        Raised(r, Box({100, 38}, {94, 32}, 32), kPink, 4, 1);
        // The star centres at 24 and 176 lie in the borders of 36 pixels, so the stars stay at the
        // ends when the label gets longer.
        r.Fill(Star({24, 38}, 14, 6), WithAlpha(kYellow, 0.9f));
        r.Fill(Star({176, 38}, 14, 6), WithAlpha(kYellow, 0.9f));
    }));
    // A faint rounded card to lay over a window; the screen gives it its alpha.
    out.push_back(Sliced("panel_soft", 128, 128, 48, [](Raster& r) {
        r.Fill(Box({64, 64}, {60, 60}, 40), kWhite);
    }));
    out.push_back(Sliced("song_event_badge", 120, 56, 26, [](Raster& r) {
        Raised(r, Box({60, 27}, {56, 23}, 23), kPurple, 3, 0.8f);
    }));
    out.push_back(Art("song_event_id", 80, 80, [](Raster& r) {
        Raised(r, Circle({40, 39}, 34), kGold, 4, 1);
        Glyph(r, NoteGlyph({40, 40}, 58));
    }));
    out.push_back(Art("hand", 160, 200, [](Raster& r) {
        // A pointing finger over a palm, with a tap ring at the fingertip.
        r.Fill(Outline(Circle({80, 40}, 30), 4), WithAlpha(kWhite, 0.5f), 2);
        Sdf finger = Capsule({80, 44}, {80, 110}, 17);
        Sdf palm = Box({86, 146}, {44, 40}, 26);
        Sdf knuckles = Union(Capsule({106, 112}, {106, 128}, 14), Capsule({128, 118}, {128, 134}, 12));
        Sdf thumb = Capsule({44, 138}, {60, 118}, 13);
        // The parts are joined before they are painted, so the hand gets one shadow and one
        // outline, with no seams where finger, knuckles and thumb meet the palm.
        Sdf hand = Union(Union(finger, palm), Union(knuckles, thumb));
        r.Shadow(hand, {0, 4}, 4, 0.35f);
        r.Fill(hand, Hex(0x7A5AC8));
        // The inset leaves 4 pixels of the purple fill below as an outline.
        r.Fill(Inset(hand, 4), Vertical(kWhite, Hex(0xE8E2FF), 10, 190));
    }));
    // 270 by 480 is a quarter of a 1080 by 1920 canvas each way; the soft gradient and glow lose
    // little when enlarged.
    out.push_back(Art("tutorial_bg", 270, 480, [](Raster& r) {
        r.Fill(Box({135, 240}, {135, 240}), Vertical(Hex(0x2E1676), Hex(0x0F0A2A), 0, 480));
        r.Fill(Circle({135, 170}, 170), Radial(WithAlpha(kCyan, 0.3f), WithAlpha(kCyan, 0), {135, 170}, 170),
               2);
    }));
    out.push_back(ButtonArt("btn_unlocked", kGreen));
    out.push_back(ButtonArt("btn_locked", Hex(0x6A6494)));
    out.push_back(Sliced("white", 24, 24, 10, [](Raster& r) { r.Fill(Box({12, 12}, {12, 12}, 6), kWhite); }));
    // Draws nothing, yet needs a function all the same, as WriteAtlas calls draw on each sprite,
    // and calling an empty std::function throws.
    out.push_back(Art("transparent", 8, 8, [](Raster&) {}));
    // Windows.
    out.push_back(Sliced("bg_popup", 200, 200, 80,
                         [](Raster& r) { Panel(r, Hex(0x4A3AA8), Hex(0x2C2470), 60, Hex(0x1E1850)); }));
    // This and the windows after it use the same Panel and differ by their colours; the card has a
    // smaller radius, 44, and so a smaller border.
    out.push_back(Sliced("bg_shop_other", 200, 200, 80,
                         [](Raster& r) { Panel(r, Hex(0x3F4FC0), Hex(0x2A2A80), 60, Hex(0x1A1A55)); }));
    out.push_back(Sliced("bg_popup_diamon", 200, 200, 80,
                         [](Raster& r) { Panel(r, Hex(0x2A9FD8), Hex(0x2A4AA0), 60, Hex(0x173066)); }));
    out.push_back(Sliced("bg_endgame_win", 200, 200, 80,
                         [](Raster& r) { Panel(r, Hex(0x9A2FE0), Hex(0xE23C8C), 60, Hex(0x5A1A80)); }));
    out.push_back(Sliced("bg_endgame_lose", 200, 200, 80,
                         [](Raster& r) { Panel(r, Hex(0x3D3878), Hex(0x25224A), 60, Hex(0x15132E)); }));
    out.push_back(Sliced("bg_card", 160, 160, 60,
                         [](Raster& r) { Panel(r, Hex(0x4B3FA0), Hex(0x3A3182), 44, Hex(0x241E5A)); }));
    out.push_back(Art("bg_continue", 270, 480, [](Raster& r) {
        r.Fill(Box({135, 240}, {135, 240}), Vertical(Hex(0x2B0F5E), Hex(0x0D0722), 0, 480));
        r.Fill(Circle({135, 200}, 180), Radial(WithAlpha(kPink, 0.45f), WithAlpha(kPink, 0), {135, 200}, 180),
               2);
    }));
    out.push_back(Art("home_bg", 270, 480, [](Raster& r) {
        r.Fill(Box({135, 240}, {135, 240}), Vertical(Hex(0x4A21A8), Hex(0x150B3A), 0, 480));
        // Each row holds x, y, radius and an index into cols, kept as a float only to share the
        // array. The index must stay within 0 to 3: {230, 140, 70, 2} is a glow of radius 70 in
        // cyan.
        const float dots[][4] = {{40, 80, 50, 0}, {230, 140, 70, 2}, {60, 300, 40, 3}, {240, 380, 55, 1}};
        const Rgba cols[] = {kPurple, kYellow, kCyan, kPink};
        for (auto& d : dots)
            r.Fill(Circle({d[0], d[1]}, d[2]),
                   Radial(WithAlpha(cols[static_cast<int>(d[3])], 0.3f),
                          WithAlpha(cols[static_cast<int>(d[3])], 0), {d[0], d[1]}, d[2]),
                   2);
    }));
    out.push_back(Art("home_cd", 300, 300, [](Raster& r) {
        Vec2 c{150, 148};
        r.Shadow(Circle(c, 140), {0, 6}, 8, 0.45f);
        r.Fill(Circle(c, 140), Hex(0x1A1433));
        // The grooves have radii of 70, 82 and so on up to 130, between the label's edge at 58 and
        // the rim at 140.
        for (int i = 0; i < 6; ++i)
            r.Fill(Outline(Circle(c, 70 + 12.0f * static_cast<float>(i)), 1.2f), WithAlpha(kWhite, 0.08f));
        r.Fill(Circle(c, 58), Along(kPink, kPurple, {100, 100}, {200, 200}));
        r.Fill(Circle(c, 12), Hex(0x1A1433));
        // The sum is negative only towards the upper left, which puts a sheen there. An offset of
        // (-30, -30) from the centre gives -20 and is lit; the centre itself gives 40 and is not.
        r.Fill(Intersect(Circle(c, 138), [c](Vec2 p) { return (p.x - c.x) + (p.y - c.y) + 40; }),
               Rgba{1, 1, 1, 0.07f});
    }));
    // Currencies and packs.
    out.push_back(Art("icon_gold", 128, 128, [](Raster& r) { Coin(r, {64, 62}, 52); }));
    out.push_back(Art("icon_gold_x2", 172, 128, [](Raster& r) {
        Coin(r, {62, 66}, 46);
        Coin(r, {110, 58}, 46);
    }));
    // The middle coin is drawn last and larger, so it stands in front of the other two.
    out.push_back(Art("icon_gold_x3", 224, 116, [](Raster& r) {
        Coin(r, {60, 64}, 42);
        Coin(r, {164, 64}, 42);
        Coin(r, {112, 56}, 46);
    }));
    for (int n = 1; n <= 4; ++n)
        out.push_back(Art("gold_daily_x" + std::to_string(n), 160, 128, [n](Raster& r) {
            // Row n - 1 holds the places for n coins. Entries not given are zero, but the loop
            // ends at n and doesn't read them. Later coins cover earlier ones, so the order in a
            // row decides which is in front.
            const float xs[4][4] = {{80}, {60, 100}, {48, 112, 80}, {40, 120, 60, 100}};
            const float ys[4][4] = {{64}, {68, 58}, {70, 70, 56}, {74, 74, 58, 58}};
            for (int i = 0; i < n; ++i) Coin(r, {xs[n - 1][i], ys[n - 1][i]}, n == 1 ? 50.0f : 40.0f);
        }));
    out.push_back(Art("icon_diamond", 128, 128, [](Raster& r) { Gem(r, {64, 64}, 110); }));
    out.push_back(Art("diamond", 128, 128, [](Raster& r) { Gem(r, {64, 64}, 110); }));  // older shop rows
    // Makes the draw function for a row of n gems. It sizes them by the sprite's height and
    // spreads them over the middle 60 percent of its width.
    auto gems = [](int n) {
        return [n](Raster& r) {
            float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
            float s = h * (n == 1 ? 0.86f : 0.7f);
            for (int i = 0; i < n; ++i) {
                // A single gem sits in the middle, which also avoids dividing by n - 1 = 0. For
                // four gems t is 0, 1/3, 2/3 and 1, which on 224 pixels gives x = 44.8, 89.6,
                // 134.4 and 179.2.
                float t = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
                // From three gems on, the inner ones are raised by a tenth of the height, which
                // gives the row an arch.
                float lift = (n > 2 && i > 0 && i < n - 1) ? -h * 0.1f : 0;
                Gem(r, {w * 0.2f + w * 0.6f * t, h * 0.55f + lift}, s);
            }
        };
    };
    out.push_back(Art("icon_diamond_x2", 172, 128, gems(2)));
    out.push_back(Art("icon_diamond_x3", 224, 116, gems(3)));
    out.push_back(Art("icon_diamond_x4", 224, 154, gems(4)));
    out.push_back(Art("icon_diamond_x1", 160, 128, gems(1)));
    out.push_back(Art("icon_live", 128, 128, [](Raster& r) { HeartIcon(r, {64, 66}, 116); }));
    out.push_back(Art("icon_live_x2", 172, 128, [](Raster& r) {
        // The heart behind is slightly darker, so the two stay apart where they overlap.
        HeartIcon(r, {60, 70}, 96, Darker(kPink, 0.05f));
        HeartIcon(r, {112, 62}, 100);
    }));
    // The two side hearts come first and the larger middle one covers their inner edges.
    out.push_back(Art("icon_live_x3", 224, 116, [](Raster& r) {
        HeartIcon(r, {58, 66}, 86);
        HeartIcon(r, {166, 66}, 86);
        HeartIcon(r, {112, 58}, 96);
    }));
    out.push_back(Art("icon_infinity", 128, 128, [](Raster& r) {
        HeartIcon(r, {64, 66}, 116);
        r.Text("\u221E", {64, 58}, 56, kWhite, 3, Darker(kPink, 0.4f));
    }));
    out.push_back(Art("24H", 128, 128, [](Raster& r) {
        HeartIcon(r, {64, 66}, 116);
        r.Text("24H", {64, 58}, 34, kWhite, 3, Darker(kPink, 0.4f));
    }));
    out.push_back(Art("icon_vip", 128, 128, [](Raster& r) {
        Raised(r, CrownGlyph({64, 66}, 120), kGold, 5, 1.5f);
    }));
    out.push_back(Art("VIP", 128, 128, [](Raster& r) {
        Raised(r, CrownGlyph({64, 60}, 120), kGold, 5, 1.5f);
        r.Text("VIP", {64, 70}, 30, kWhite, 3, Darker(kOrange, 0.3f));
    }));
    out.push_back(BadgeArt("icon_note", kPurple, NoteGlyph, 160));
    out.push_back(Art("icon_giftbox", 128, 128, [](Raster& r) {
        Raised(r, GiftGlyph({64, 66}, 118), kPink, 5, 1.5f);
        // Bands and bow are placed by hand over GiftGlyph, whose lid has its middle at 66 - 0.15 *
        // 118 = 48.3.
        r.Fill(Box({64, 70}, {9, 36}), kYellow);
        r.Fill(Box({64, 48}, {40, 7}), kYellow);
        r.Fill(Union(Circle({52, 32}, 10), Circle({76, 32}, 10)), kYellow);
    }));
    out.push_back(BadgeArt("icon_earn_road", kOrange, RoadGlyph));
    out.push_back(Art("icon_earn_ball", 128, 128, [](Raster& r) { ShadedBall(r, {64, 62}, 50, 0, 2); }));
    out.push_back(BadgeArt("icon_earn_song", kPurple, NoteGlyph));
    out.push_back(Art("icon_video", 128, 128, [](Raster& r) {
        Raised(r, Box({64, 62}, {54, 42}, 18), kGreen, 5, 1.5f);
        Glyph(r, PlayGlyph({66, 60}, 96));
    }));
    // Stars.
    out.push_back(Art("star_home_gray", 64, 64, [](Raster& r) { StarIcon(r, {32, 32}, 60, Hex(0x5E5884)); }));
    out.push_back(Art("star_home_bright", 64, 64, [](Raster& r) { StarIcon(r, {32, 32}, 60, kYellow); }));
    out.push_back(Art("star_end_win", 176, 176, [](Raster& r) {
        // The glow is drawn under the star and fades out at radius 86, just inside the sprite's
        // 88.
        r.Fill(Circle({88, 88}, 86), Radial(WithAlpha(kYellow, 0.55f), WithAlpha(kYellow, 0), {88, 88}, 86),
               2);
        StarIcon(r, {88, 90}, 150, kYellow);
    }));
    // The star has the place and size of star_end_win, so swapping the two doesn't shift it.
    out.push_back(Art("star_end_lose", 176, 176, [](Raster& r) {
        StarIcon(r, {88, 90}, 150, Hex(0x4A4570));
    }));
    out.push_back(Art("icon_star", 128, 128, [](Raster& r) { StarIcon(r, {64, 64}, 118, kYellow); }));
    // Locks, medals, chests.
    out.push_back(Art("icon_lock", 128, 128, [](Raster& r) {
        Raised(r, LockGlyph({64, 64}, 120, false), kLavender, 4, 1.2f);
    }));
    out.push_back(Art("icon_unlock", 128, 128, [](Raster& r) {
        Raised(r, LockGlyph({64, 64}, 120, true), kGreen, 4, 1.2f);
    }));
    // The order matters: the number on a medal comes from a counter that goes up with each row, so
    // gold has to be first to get 1.
    const std::pair<const char*, Rgba> medals[] = {
        {"medal_gold", kGold}, {"medal_silver", Hex(0xC9CCE0)}, {"medal_bronze", Hex(0xD7894A)}};
    int place = 1;
    for (const auto& [name, colour] : medals) {
        // Plain copies, because in C++17 a lambda can't capture names from a structured binding.
        Rgba medal = colour;
        int n = place++;
        out.push_back(Art(name, 112, 112, [medal, n](Raster& r) {
            // The ribbons are drawn first, so the disc covers their upper ends.
            r.Fill(Polygon({{34, 50}, {50, 50}, {44, 108}, {34, 98}, {24, 106}}), kPink);
            r.Fill(Polygon({{62, 50}, {78, 50}, {88, 106}, {78, 98}, {68, 108}}), kCyan);
            Raised(r, Circle({56, 46}, 38), medal, 5, 1.2f);
            r.Text(std::to_string(n), {56, 44}, 40, kWhite, 2, Darker(medal, 0.45f));
        }));
    }
    out.push_back(Art("diamond_chest", 176, 176, [](Raster& r) { Chest(r, true); }));
    out.push_back(Art("gold_chest", 176, 176, [](Raster& r) { Chest(r, false); }));
    // Achievements: one colour and glyph per kind.
    struct Achi {
        // Goes into the sprite's name as achi_ and the number, so it identifies the picture
        // whatever its place in the table. The numbers have gaps, 2 and 6 among them, and must not
        // be repeated.
        int id;
        Rgba colour;
        std::function<Sdf(Vec2, float)> glyph;
    };
    const Achi achis[] = {
        {0, kPurple, [](Vec2 c, float s) { return Inset(Star(c, 0.32f * s, 0.15f * s), -0.01f * s); }},
        {1, kYellow,
         [](Vec2 c, float s) {
             // The larger middle star sits higher and overlaps the other two; joined like this,
             // the three are filled as one shape.
             return Union(Union(Star({c.x - 0.22f * s, c.y + 0.05f * s}, 0.15f * s, 0.07f * s),
                                Star({c.x + 0.22f * s, c.y + 0.05f * s}, 0.15f * s, 0.07f * s)),
                          Star({c.x, c.y - 0.1f * s}, 0.2f * s, 0.09f * s));
         }},
        {3, kOrange, [](Vec2 c, float s) { return Inset(Star(c, 0.34f * s, 0.16f * s), -0.01f * s); }},
        {4, kPink,
         [](Vec2 c, float s) {
             return Heart({c.x, c.y + 0.02f * s}, 0.62f * s);
         }},
        {5, kCyan, PlayGlyph},
        {7, kPurple, [](Vec2 c, float s) { return Circle(c, 0.26f * s); }},
        {8, kOrange, RoadGlyph},
        {13, kYellow, BellGlyph},
        {14, kGreen, ShareGlyph},
        {15, Hex(0x3B6CF0), PeopleGlyph},
        {17, kGold, TrophyGlyph},
        {18, kPink, [](Vec2 c, float s) { return Inset(Star(c, 0.32f * s, 0.14f * s), -0.01f * s); }},
        {19, kGreen, [](Vec2 c, float s) { return LockGlyph(c, s, true); }},
        {20, kGold,
         [](Vec2 c, float s) {
             // The ring is cut out of the disc, so it shows in the badge's colour.
             return Subtract(Circle(c, 0.28f * s), Outline(Circle(c, 0.18f * s), 0.025f * s));
         }},
        {21, kPink,
         [](Vec2 c, float s) {
             // The slanted slit is cut out of the heart and takes the badge's colour too.
             return Subtract(
                 Heart({c.x, c.y + 0.02f * s}, 0.6f * s),
                 Capsule({c.x - 0.04f * s, c.y - 0.2f * s}, {c.x + 0.06f * s, c.y + 0.12f * s}, 0.025f * s));
         }},
    };
    // Glyphs with the plain (centre, size) form are handed over by name; LockGlyph, which needs a
    // further argument, is wrapped in a lambda in the table.
    for (const auto& a : achis) out.push_back(BadgeArt("achi_" + std::to_string(a.id), a.colour, a.glyph));
    // Files, settings switches, tabs.
    out.push_back(BadgeArt("icon_cd", kPurple, DiscGlyph, 112));
    out.push_back(BadgeArt("icon_folder", kOrange, FolderGlyph, 112));
    out.push_back(BadgeArt("icon_folder_back", kLavender, ArrowLeftGlyph, 112));
    // Joins two glyphs into one that BadgeArt can take. Both get the same centre and size, so they
    // have to be laid out to fit each other. They are copied into the inner lambda, as it is
    // called long after this function has returned.
    auto on = [](std::function<Sdf(Vec2, float)> a, std::function<Sdf(Vec2, float)> b) {
        return [a, b](Vec2 c, float s) { return Union(a(c, s), b(c, s)); };
    };
    out.push_back(BadgeArt("icon_sound_d1", kCyan, on(SpeakerGlyph, WavesGlyph), 112));
    out.push_back(BadgeArt("icon_sound_off", kGrey,
                           on(SpeakerGlyph,
                              [](Vec2 c, float s) {
                                  // The small cross covers 0.06 s to 0.38 s, just to the right of
                                  // the speaker, which ends at 0.04 s.
                                  return CrossGlyph({c.x + 0.22f * s, c.y}, s, 0.1f);
                              }),
                           112));
    out.push_back(BadgeArt("icon_music_d1", kPink, NoteGlyph, 112));
    // The slash is joined to the note and filled in the same white, so it is visible only where it
    // leaves the note's outline; the grey badge helps to mark the off state.
    out.push_back(BadgeArt("icon_music_off", kGrey, on(NoteGlyph, SlashGlyph), 112));
    out.push_back(BadgeArt("icon_vibrate", kYellow, PhoneGlyph, 112));
    out.push_back(BadgeArt("icon_vibrate_off", kGrey, on(PhoneGlyph, SlashGlyph), 112));
    // The two pictures of a tab use the same glyph and size, so choosing a tab changes only its
    // brightness and glow.
    out.push_back(TabIcon("icon_music_active", true, NoteGlyph));
    out.push_back(TabIcon("icon_music_deactive", false, NoteGlyph));
    out.push_back(TabIcon("icon_shop_active", true, BagGlyph));
    out.push_back(TabIcon("icon_shop_deactive", false, BagGlyph));
    out.push_back(TabIcon("icon_setting_active", true, GearGlyph));
    out.push_back(TabIcon("icon_setting_deactive", false, GearGlyph));
    // Head buttons of the home screen and plain action icons.
    out.push_back(BadgeArt("icon_free", kGreen, GiftGlyph, 112));
    out.push_back(BadgeArt("icon_achievement", kGold, TrophyGlyph, 112));
    out.push_back(BadgeArt("icon_challenge", kPink, FlagGlyph, 112));
    out.push_back(BadgeArt("icon_note_event", kPurple, NoteGlyph, 112));
    out.push_back(Art("icon_sale", 112, 112, [](Raster& r) {
        // Badge expects a glyph, so a circle of radius 0 stands for none; the percent sign is then
        // written over the disc as text.
        Badge(r, kOrange, Circle({0, 0}, 0));
        r.Text("%", {56, 52}, 52, kWhite, 2, Darker(kOrange, 0.4f));
    }));
    // The same picture under two names; the next line must follow any change made here.
    out.push_back(BadgeArt("icon_leaderboard", kCyan, PodiumGlyph, 112));
    out.push_back(BadgeArt("icon_ranking", kCyan, PodiumGlyph, 112));
    out.push_back(Art("icon_dot", 48, 48, [](Raster& r) {
        Raised(r, Circle({24, 23}, 20), Hex(0xFF3D5A), 3, 0.6f);
    }));
    // The arms reach 0.17 s instead of the default 0.28 s, which keeps the cross well inside the
    // round badge. With the thickness, its tips end about 0.3 s from the middle instead of 0.46 s.
    out.push_back(BadgeArt(
        "icon_close", Hex(0xFF3D5A), [](Vec2 c, float s) { return CrossGlyph(c, s, 0.17f); }, 96));
    out.push_back(BadgeArt("icon_back", kPurple, ArrowLeftGlyph, 96));
    out.push_back(BadgeArt("icon_home", kPurple, HomeGlyph, 112));
    out.push_back(BadgeArt("icon_replay", kGreen, ReplayGlyph, 112));
    out.push_back(BadgeArt("icon_play", kGreen, PlayGlyph, 112));
    out.push_back(BadgeArt(
        "icon_pause", kPurple,
        [](Vec2 c, float s) {
            // The bars cover 0.04 s to 0.16 s on each side, which leaves a gap of 0.08 s.
            return Union(Box({c.x - 0.1f * s, c.y}, {0.06f * s, 0.22f * s}, 0.03f * s),
                         Box({c.x + 0.1f * s, c.y}, {0.06f * s, 0.22f * s}, 0.03f * s));
        },
        112));
    out.push_back(BadgeArt("icon_share", kCyan, ShareGlyph, 112));
    out.push_back(BadgeArt("icon_check", kGreen, CheckGlyph, 96));
    out.push_back(BadgeArt("icon_plus", kGreen, PlusGlyph, 80));
    // Shop: balls of every skin, the chosen road frame and the road previews.
    for (int i = 1; i <= kBallSkins; ++i)
        out.push_back(Art("ball_" + std::to_string(i), 128, 128, [i](Raster& r) {
            // Sprite names count from 1 and the skins from 0, so ball_1 shows skin 0.
            ShadedBall(r, {64, 62}, 52, i - 1, 2);
        }));
    out.push_back(Sliced("road_border", 160, 160, 60, [](Raster& r) {
        Sdf b = Box({80, 80}, {72, 72}, 32);
        r.Fill(Outline(b, 9), WithAlpha(kYellow, 0.25f), 6);
        r.Fill(Outline(b, 4), kYellow);
    }));
    for (int i = 0; i < kRoads; ++i)
        out.push_back(Art("road_buy_" + std::to_string(i), 320, 320, [i](Raster& r) {
            // A larger version of the road tiles: 304 pixels of picture in a shape that covers
            // columns 8 to 312 and rows 6 to 310. The offsets 8 and 6 used to read the picture
            // come from there, so change them along with the shape.
            Raster pic(304, 304);
            RoadPreview(pic, i, 2 + i);
            Sdf shape = Box({160, 158}, {152, 152}, 44);
            r.Shadow(shape, {0, 5}, 5, 0.4f);
            for (int y = 0; y < 320; ++y)
                for (int x = 0; x < 320; ++x) {
                    float a =
                        std::clamp(0.5f - shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}),
                                   0.0f, 1.0f);
                    if (a <= 0) continue;
                    Rgba c = pic.Get(std::clamp(x - 8, 0, 303), std::clamp(y - 6, 0, 303));
                    Rgba old = r.Get(x, y);
                    Rgba o2 = Mix(old, c, a);
                    // As on the small tiles, the larger alpha is kept so that the edge doesn't
                    // thin out the shadow.
                    o2.a = std::max(old.a, a);
                    r.Set(x, y, o2);
                }
        }));
    // Language flags, drawn as simple bands.
    out.push_back(Flag("English", {Hex(0x23348F), kWhite, Hex(0xD22030), kWhite, Hex(0x23348F)}, false));
    // Yellow is listed twice to fill half of the height, between two red quarters.
    out.push_back(Flag("Spanish", {Hex(0xC8102E), kYellow, kYellow, Hex(0xC8102E)}, false));
    out.push_back(Flag("French", {Hex(0x1A3C9E), kWhite, Hex(0xE0242F)}, true));
    out.push_back(Flag("German", {Hex(0x202020), Hex(0xDD1C1C), Hex(0xFFCE00)}, false));
    out.push_back(Flag("Korean", {kWhite}, false, Hex(0xCD2E3A)));
    out.push_back(Flag("Russian", {kWhite, Hex(0x1C3FAA), Hex(0xD52B1E)}, false));
    out.push_back(Flag("Japanese", {kWhite}, false, Hex(0xBC002D)));
    // One green part and two red ones split the width by one third to two thirds; the yellow disc
    // stays in the middle of the flag.
    out.push_back(Flag("Portuguese", {Hex(0x046A38), Hex(0xDA291C), Hex(0xDA291C)}, true, kYellow));
    out.push_back(Flag("Vietnamese", {Hex(0xDA251D)}, false, kYellow));
    out.push_back(Flag("Indonesian", {Hex(0xE21C2A), kWhite}, false));
    out.push_back(Flag("ChineseSimplified", {Hex(0xDE2910)}, false, Hex(0xFFDE00)));
    out.push_back(Flag("ChineseTraditional", {Hex(0xFE0000)}, false, Hex(0x1A2E8F)));
    // The list is a temporary, so its sprites can be moved out instead of copied.
    for (auto& s : EventSprites()) out.push_back(std::move(s));
    return out;
}

// Builds the three windows of the note event. They share one drawing and differ only in top,
// bottom and glow colours; InterfaceSprites adds them to its own list.
std::vector<SpriteArt> EventSprites() {
    std::vector<SpriteArt> out;
    auto eventBg = [](Rgba top, Rgba bottom, Rgba glow) {
        // The colours are captured by value because they are parameters of the outer lambda, which
        // has returned by the time the window is drawn.
        return [=](Raster& r) {
            Panel(r, top, bottom, 60, Darker(bottom, 0.4f));
            float w = static_cast<float>(r.width());
            r.Fill(Circle({w / 2, 70}, 90),
                   Radial(WithAlpha(glow, 0.45f), WithAlpha(glow, 0), {w / 2, 70}, 90), 2);
            for (int i = 0; i < 5; ++i) {
                // Five faint notes at x = 30, 65, 100, 135 and 170, switching between rows 150 and
                // 160 so that they seem to dance.
                float x = 30 + 35.0f * static_cast<float>(i), y = 150 + 10.0f * static_cast<float>(i % 2);
                r.Fill(NoteGlyph({x, y}, 30), WithAlpha(kWhite, 0.14f));
            }
        };
    };
    out.push_back(
        Sliced("bg_popup_note_event_normal", 220, 220, 84, eventBg(Hex(0x8D2FE8), Hex(0x3A1A90), kPink)));
    out.push_back(
        Sliced("bg_popup_note_event_night", 220, 220, 84, eventBg(Hex(0x1C2A80), Hex(0x0E0A3A), kCyan)));
    out.push_back(
        Sliced("bg_popup_note_event_sunset", 220, 220, 84, eventBg(Hex(0xFF7A45), Hex(0x8A1E6E), kYellow)));
    return out;
}

}  // namespace art
