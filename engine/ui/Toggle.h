#pragma once
// Toggle: an on/off switch. A click on an interactable toggle flips IsOn. Every change of
// the value, by click or by SetIsOn, raises onValueChanged with the new value; setting the
// value it already has raises nothing. The optional graphic (a check mark) is shown exactly
// while the toggle is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle final : public ComponentT<Toggle, Selectable>, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    // Changes the value without raising onValueChanged (restoring saved state).
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace Engine
