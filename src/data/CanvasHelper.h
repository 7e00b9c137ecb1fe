#pragma once
// Keeps its listed panels on the device's safe area: whenever the screen's size or safe area
// changes, each panel's anchors are set to the safe area's fractions of the screen.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gui/RectTransform.h"

class CanvasHelper : public engine::Component {
public:
    std::vector<engine::Ref<engine::gui::RectTransform>> panels;  // set on the scene object

    // The anchors that cover safeArea on a screen of the given size.
    static void SafeAreaAnchors(engine::Rect safeArea, float width, float height, engine::Vector2& min,
                                engine::Vector2& max);

protected:
    void Update() override;

private:
    void Apply();
    int width_ = -1, height_ = -1;
    engine::Rect safeArea_{};
};
