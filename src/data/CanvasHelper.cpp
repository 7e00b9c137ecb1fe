/*
 * Update compares the screen with the last values seen and, on a change, Apply gives each panel
 * new anchors.
 */
#include "data/CanvasHelper.h"

#include "engine/core/Input.h"

void CanvasHelper::SafeAreaAnchors(engine::Rect safe, float width, float height, engine::Vector2& min,
                                   engine::Vector2& max) {
    // A screen without size would divide by zero, so the panels fill their parent instead.
    if (width <= 0 || height <= 0) {
        min = {0, 0};
        max = {1, 1};
        return;
    }
    min = {safe.x / width, safe.y / height};
    max = {(safe.x + safe.width) / width, (safe.y + safe.height) / height};
}

void CanvasHelper::Update() {
    int w = engine::Screen::width(), h = engine::Screen::height();
    engine::Rect safe = engine::Screen::safeArea();
    // The stored size starts at -1, so the first Update gets past this check.
    if (w == width_ && h == height_ && safe == safeArea_) return;
    width_ = w;
    height_ = h;
    safeArea_ = safe;
    Apply();
}

void CanvasHelper::Apply() {
    engine::Vector2 min, max;
    SafeAreaAnchors(safeArea_, static_cast<float>(width_), static_cast<float>(height_), min, max);
    for (auto& panel : panels) {
        if (!panel) continue;
        panel->SetAnchors(min, max);
        // Zero offsets put the panel's edges exactly on the anchors.
        panel->SetOffsetMin({0, 0});
        panel->SetOffsetMax({0, 0});
    }
}
