#pragma once
// Sizes an interface rectangle to the screen on its first frame, by rectType.

#include "engine/core/Component.h"
#include "engine/gui/RectTransform.h"

enum class RectType { FILL = 0, FIT = 1, FILL_X = 2, FILL_Y = 3 };

class SetScreenRect : public engine::Component {
public:
    RectType rectType = RectType::FILL;
    engine::gui::RectTransform* rect = nullptr;  // its own rectangle, found on the first frame

protected:
    // First frame: the screen metrics in GSetting are known by then.
    void Start() override;
};
