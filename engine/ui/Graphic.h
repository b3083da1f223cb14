#pragma once
// Graphic: the base of everything a canvas draws (images, text labels).
//
// color is the element's own colour (tweens and game code write it); a Selectable on the
// same element multiplies in its state tint (normal, pressed, disabled) without touching
// color; CanvasGroups above multiply the alpha. raycastTarget decides whether the element
// takes pointer hits: with it off, touches pass through to what lies beneath.
//
// Ownership: a behaviour on a UI element; it adds a RectTransform to its object if missing.
#include "engine/core/ComponentT.h"
#include "engine/math/Color.h"

namespace Engine {

class RectTransform;
class UIPainter;

class Graphic : public Behaviour {
public:
    TREVANE_COMPONENT_BASE(Graphic)
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform& GetRectTransform() const;

    const Color& StateTint() const { return stateTint_; }
    void SetStateTint(const Color& tint) { stateTint_ = tint; }

    // The colour drawn: color x state tint, alpha x the groups' alpha.
    Color DrawColor(float groupAlpha) const;

    // Adds this element's triangles; the painter is set up for its local space.
    virtual void Populate(UIPainter& painter, float groupAlpha) = 0;

    void Awake() override;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color stateTint_ = Color::White();
};

}  // namespace Engine
