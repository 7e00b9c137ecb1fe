/*
 * Declares the base that popups derive from to get a window, an optional close button and an entry
 * and exit animation. A derived class adjusts the settings, calls SettingWindow to find its parts
 * and then ShowPopup.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "ui/AniFade.h"

enum class PopUpAnimate { SLIDEDOWN = 0, FADEIN = 1, NONE = 2 };

// Base of the popups made on demand from a template and destroyed when they close.
class PopupUI : public engine::Component {
public:
    PopUpAnimate animate = PopUpAnimate::SLIDEDOWN;
    engine::Ref<engine::Transform> window;
    engine::Ref<engine::gui::Image> background;
    engine::Ref<engine::gui::Button> btnClose;
    // Read once, in SettingWindow; a popup with its own close handler clears it beforehand.
    bool hasBtnClose = true;
    // When false, the closed popup is deactivated instead of destroyed.
    bool destroyOnClose = true;
    // Seconds, used for the animations and for the wait before removal, so the two end together.
    float moveTime = 0.3f;
    float moveY = 820;
    engine::Ref<AniFade> aniFade;

    void SettingWindow();
    void ShowPopup();
    void Close();
    void BtnClose_Click();
    void CloseWithoutDisableBackground();
    void FadeInAll();
    void FadeOutAll();
    engine::Routine Fade(engine::Ref<engine::gui::Image> image, float startAlpha, float endAlpha,
                         float timer);
    engine::Routine Move(engine::Ref<engine::Transform> target, engine::Vector3 startPos,
                         engine::Vector3 endPos, float timer);
    engine::Routine CheckDestroy(float delay);

private:
    void Exit(bool animated);
    bool closing_ = false;  // a second press while closing does nothing
};
