/*
 * Adds the RectTransform on first need, in Awake at the latest, and mixes the drawn colour without
 * altering the stored one.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform& Graphic::GetRectTransform() const {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = GetGameObject().AddComponent<RectTransform>();
    return *rt;
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * stateTint_;
    c.a *= groupAlpha;
    return c;
}

void Graphic::Awake() { GetRectTransform(); }

}  // namespace Engine
