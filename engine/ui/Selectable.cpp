/*
 * Keeps a target graphic's state tint in step with interactability and press: pointer events set
 * the flag, and UpdateTint picks the colour, disabled winning over pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::Combined(GetGameObject()).interactable; }

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::UpdateTint() {
    Graphic* g = Target();
    if (!g) return;
    Color tint = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    g->SetStateTint(tint * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    UpdateTint();
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = Target()) g->SetStateTint(Color::White());
}

// Interactability can change through the flag or a CanvasGroup without an event reaching this
// object, so the tint is worked out again on each update.
void Selectable::LateUpdate() { UpdateTint(); }

}  // namespace Engine
