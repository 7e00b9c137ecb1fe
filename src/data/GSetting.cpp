/*
 * Fills the session blackboard with its start-up values and converts 0..255 colours to the
 * engine's 0..1 range. Init overwrites the fields it names without looking at them, so a value put
 * there earlier is lost.
 */
#include "data/GSetting.h"

namespace {
// The ball and gate palette on a 0..255 scale: purple, yellow, cyan, pink.
constexpr float kPalette[4][3] = {{141, 19, 250}, {245, 223, 15}, {57, 219, 242}, {246, 50, 127}};
}  // namespace

// Alpha is on the 0..255 scale too: 255 is opaque, while 1 gives about 0.004. Nothing is clamped.
engine::Color GSetting::GetRGBColor(float r, float g, float b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void GSetting::Init() {
    StartPlayTime = 0;
    IsFirstPlay = false;
    GameMode = GameMode::NORMAL;
    LineMode = LineMode::THREE;
    SongLength = 0;
    BackgroundBaseScale = 2.35f;
    AllFileObject = {};
    // Set before Colors is sized and filled from it; the palette has four rows, so a larger count
    // would read past its end.
    ColorCount = 4;
    Colors.assign(ColorCount, engine::Color{});
    for (int i = 0; i < ColorCount; ++i)
        Colors[i] =
            engine::Color(kPalette[i][0] / 255.0f, kPalette[i][1] / 255.0f, kPalette[i][2] / 255.0f, 1);
    ListColor = {Colors[0], Colors[1], Colors[2], Colors[3]};
    RunColorTrapSpeed = 10;
    IsEndless = true;
    IsTryPlay = false;
    TryPlayCount = 0;
    ReduceIntensity = 1.2f;
    Intensity = 1;
    TrollGateTimeToChangeColor = 1.5f;
    IsNeedShowTreasureShop = false;
    ShadownAlpha = 0.5f;
    SpecialBalls = {};
    ListGlobalSale = {};
    ListSpecialOffer = {};
    IsChallenge = false;
    IsShowChallengeFirstLoginDay = false;
    IsCanShowForceUpdate = true;
    EventSongUnlocking.reset();
}
