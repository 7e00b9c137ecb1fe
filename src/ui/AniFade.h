/*
 * Declares a component that fades a group of graphics and the choice of what happens once the fade
 * ends.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"

// Read once, after the last fade step; NONE leaves the object as it is, at the end alpha.
enum class ActionAfterFade {
    NONE = 0,
    REMOVE_COMPONENT = 1,
    DISABLE_OBJECT = 2,
    REMOVE_OBJECT = 3,
    SET_POSITION = 4,
    REMOVE_PARENT = 5
};

// Fades every image and text below its object together.
class AniFade : public engine::Component {
public:
    // Init fills these two by searching the children, then copies them to listImage and listText,
    // which SetAlpha reads.
    std::vector<engine::Ref<engine::gui::Image>> sprList;
    std::vector<engine::Ref<engine::gui::Text>> lbList;
    std::vector<engine::Ref<engine::gui::Image>> listImage;
    std::vector<engine::Ref<engine::gui::Text>> listText;

    AniFade& Init();
    void SetAlpha(float alpha);
    void Fade(float start, float end, float timer, ActionAfterFade action = ActionAfterFade::NONE,
              engine::Vector3 newPos = {});

private:
    engine::Routine FadeRoutine(float start, float end, float timer, ActionAfterFade action,
                                engine::Vector3 newPos);
};
