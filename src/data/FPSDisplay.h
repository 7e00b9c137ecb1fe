#pragma once
// Development overlay of the smoothed frame time, in white at the top left. Nothing in
// release builds. The text is worked out every frame; the interface pass draws it (a
// headless run draws nothing).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FPSDisplay : public engine::Component {
public:
    float deltaTime = 0;  // smoothed frame time, seconds

    // "16.7 ms (60 fps)"; empty before the first frame and in release builds.
    const std::string& text() const { return text_; }
    // Whole pixels: 2 % of the screen height.
    static int FontSize();
    static engine::Color TextColor() { return engine::Color::White(); }
    // The text for a smoothed frame time, as the overlay shows it.
    static std::string Format(float deltaTime);

protected:
    void Update() override;

private:
    std::string text_;
};
