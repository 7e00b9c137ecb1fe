#pragma once
// Letterboxes the camera to a target aspect ratio (9:16 portrait by default): the picture
// keeps its shape and bands fill the rest of the screen.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

class MainCameraAspectRatio : public engine::Component {
public:
    engine::Vector2 targetAspects{9, 16};

    // The viewport that fits the target aspect into a screen of this size.
    static engine::Rect LetterboxViewport(int screenWidth, int screenHeight, engine::Vector2 targetAspects);

protected:
    // First frame: sets the camera's viewport for the current screen.
    void Start() override;
};
