#pragma once
// The run's pictures: ball skins, road surfaces, the sky of each theme, the loading screen and
// the particle and pickup textures. Shared with the interface art, which shows the same balls,
// roads and themes on its tiles.

#include <string>

#include "Raster.h"

namespace art {

constexpr int kBallSkins = 12;  // one per BALL row of the shop
constexpr int kRoads = 5;       // "Road_0".."Road_4"; "RoadCG" is extra
constexpr int kThemes = 8;      // themes 0..7

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// Colour of skin `skin` in palette colour k at (u around, v from the top pole), both 0..1.
Rgba BallSkin(int skin, int k, float u, float v);
// Road surface of road `road` at (u across, v along), both 0..1; it tiles along v.
Rgba RoadSurface(int road, float u, float v);

struct Theme {
    Rgba zenith, horizon, ground, glow;
    bool night;
};
Theme ThemeOf(int id);
Rgba SkyColour(int theme, Vec3 direction);

// A lit sphere of a skin, as the shop and the flat ball look show it.
void ShadedBall(Raster& r, Vec2 centre, float radius, int skin, int k, bool glow = false);
// A road seen from above and behind, narrowing into the distance, on a theme's sky.
void RoadPreview(Raster& r, int road, int theme);
// A theme's little landscape (song pictures).
void ThemePicture(Raster& r, int theme, bool greyed);

// Writes every texture of the run and the loading screen under the assets folder.
bool WriteScenery(const std::string& assets, std::string& error);

}  // namespace art
