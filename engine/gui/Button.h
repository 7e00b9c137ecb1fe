#pragma once
// A button: a click (press and release on it, without dragging away) invokes onClick while it
// is interactable, active and its canvas groups allow interaction. Its target graphic is
// tinted by state: normal, pressed, disabled.

#include "engine/core/Ref.h"
#include "engine/gui/Event.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Graphic.h"

namespace engine::gui {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Selectable() = default;
    Selectable(const Selectable& o)
        : Component(o),
          targetGraphic(o.targetGraphic),
          normalColor(o.normalColor),
          pressedColor(o.pressedColor),
          disabledColor(o.disabledColor),
          interactable_(o.interactable_) {}

    Ref<Graphic> targetGraphic;  // this object's graphic when empty
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, active and allowed by every canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void Start() override;
    void ApplyTint();
    Graphic* Target() const;

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& o) : Selectable(o) {}

    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine::gui
