#pragma once
// Selectable: the shared part of buttons and toggles: the interactable switch, the state
// tint of a target graphic, and the pressed state while a finger is down on it.
//
// A selectable is interactable when its own flag is on and no CanvasGroup above it turns
// interaction off. The target graphic (by default the Graphic on the same object) is tinted
// with colors.normalColor, pressedColor while held, or disabledColor when not
// interactable; its own colour is left alone, so tweens and game code can still write it.
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // none: the Graphic on this object

    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other)
        : Behaviour(other),
          interactable(other.interactable),
          colors(other.colors),
          targetGraphic(other.targetGraphic) {}
    // Applies the tint of the current state now.
    void UpdateTint();

private:
    Graphic* Target() const;
    bool pressed_ = false;
};

}  // namespace Engine
