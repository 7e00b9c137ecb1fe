/*
 * Fits the camera's picture into the screen at a fixed shape, by setting a centred viewport in
 * fractions of the screen. Start applies it once, so a later change of screen size has no effect.
 */
#include "data/MainCameraAspectRatio.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

engine::Rect MainCameraAspectRatio::LetterboxViewport(int screenWidth, int screenHeight,
                                                      engine::Vector2 targetAspects) {
    // Also keeps the divisions below from meeting a zero.
    if (screenWidth <= 0 || screenHeight <= 0 || targetAspects.x <= 0 || targetAspects.y <= 0) {
        engine::Log("MainCameraAspectRatio: bad screen or target size; whole screen used");
        return {0, 0, 1, 1};
    }
    float screenAspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // Below 1 the screen is narrower than the target. For 9:16, a 1080x2400 screen gives 0.45 /
    // 0.5625 = 0.8: full width, 0.8 of the height, starting at 0.1.
    float scale = screenAspect / (targetAspects.x / targetAspects.y);
    if (scale < 1) return {0, (1 - scale) / 2, 1, scale};  // too narrow: bands above and below
    float width = 1 / scale;                               // too wide: bands left and right
    return {(1 - width) / 2, 0, width, 1};
}

void MainCameraAspectRatio::Start() {
    auto* camera = GetComponent<engine::render::Camera>();
    if (!camera) {
        engine::Log("MainCameraAspectRatio: no camera on " + name());
        return;
    }
    camera->rect = LetterboxViewport(engine::Screen::width(), engine::Screen::height(), targetAspects);
}
