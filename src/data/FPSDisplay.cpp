/*
 * Smooths the frame time and formats it as text, which is kept empty in a release.
 */
#include "data/FPSDisplay.h"

#include <cstdio>

#include "data/GSetting.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

int FPSDisplay::FontSize() {
    return engine::Screen::height() * 2 / 100;
}

std::string FPSDisplay::Format(float deltaTime) {
    float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, fps);
    return buf;
}

void FPSDisplay::Update() {
    if (GSetting::IsRelease) {
        text_.clear();
        return;
    }
    // Each frame moves the average a tenth of the way: 0.010 s and a 0.030 s frame give 0.012,
    // shown as "12.0 ms (83 fps)".
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    text_ = Format(deltaTime);
}
