#pragma once
// Button: raises onClick when a finger that pressed it lifts over it, if the button is
// interactable (its flag on, no CanvasGroup above turning interaction off) and enabled.
// A button that is not interactable shows its disabled tint and ignores every touch.
#include "engine/core/ActionList.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button final : public ComponentT<Button, Selectable>, public IPointerClickHandler {
public:
    ActionList onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Clicks from code (keyboard or gamepad confirm); same checks as a touch.
    void Press();
};

}  // namespace Engine
