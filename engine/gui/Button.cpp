/*
 * Keeps the held and enabled state of a control and writes the matching colour into its graphic's
 * stateTint. BuildInterfaceBatches later hands that tint to Populate. Pointer events come from
 * EventSystem, which sends the release before any click.
 */
#include "engine/gui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/gui/Canvas.h"

namespace engine::gui {

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Selectable::Start() {
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = Target();
    if (!g) return;
    g->stateTint = !interactable_ ? disabledColor : (pressed_ ? pressedColor : normalColor);
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // There is no IsInteractable check here: a canvas group may turn off mid-press, and the
    // pressed tint must still clear.
    if (!pressed_) return;
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    // Checked again because OnPointerUp runs first and may have disabled the button.
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine::gui
