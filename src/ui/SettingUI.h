/*
 * Declares a scene window that can slide or fade, with its settings as public fields that must be
 * filled in before SettingWindow reads them.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "ui/AniFade.h"

enum class WAnimation { MOVE = 0, FADE_MOVE = 1, FADE = 2 };
enum class WStartPos { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3 };

// Base of the windows that live in their scene and are only shown and hidden.
class SettingUI : public engine::Component {
public:
    engine::Ref<engine::gui::Image> background;
    engine::Ref<engine::Transform> window;
    WAnimation windowAnimation = WAnimation::MOVE;
    WStartPos windowStartPos = WStartPos::TOP;
    bool hasBtnClose = false;
    bool needSetBunnyEar = false;
    // Set by SettingWindow from windowStartPos when the window slides; a sliding hide returns the
    // window to startPos.
    engine::Vector3 startPos{};
    engine::Vector3 endPos{};
    // One duration for slides and fades alike.
    float moveTime = 0.2f;
    engine::Ref<engine::gui::Button> btnClose;
    engine::Ref<engine::gui::Button> btnCloseGround;
    bool isLoaded = false;
    engine::Ref<AniFade> aniFade;

    void SettingWindow();
    void ShowUI();
    void HideUI();
    void Close() { HideUI(); }
    void BtnClose_Click();
    void FadeInAll();
    void FadeOutAll();
    engine::Routine _MoveIn(float timer);
    engine::Routine _MoveOut(float timer);
    // Stays true while a hide is still sliding, since the object is disabled only at its end.
    bool isShown() const { return window && window->gameObject().activeSelf(); }
};
