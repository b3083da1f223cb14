/*
 * A click or SetIsOn stores the value, matches the graphic (if one is set) to it, and only then
 * raises onValueChanged, so handlers see both already updated.
 */
#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get(); g && g->Enabled() != isOn_) g->SetEnabled(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // isOn_ starts true without touching the graphic, so the two are matched here.
    ShowGraphic();
}

}  // namespace Engine
