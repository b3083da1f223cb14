#pragma once
// PointerEventData: what a UI pointer handler learns about the finger (or mouse) that
// triggered it. Positions are screen pixels, origin bottom left. One record per finger
// lives in the EventSystem for the whole touch; handlers get it by reference and must not
// keep the reference past the call.
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;              // now
    Vector2 delta;                 // since the previous event of this finger
    Vector2 pressPosition;         // where the finger went down
    bool dragging = false;         // a drag has begun for this touch
    Ref<GameObject> pointerEnter;  // what lies under the finger now (topmost raycast target)
    Ref<GameObject> pointerPress;  // the object that received the press
    Ref<GameObject> pointerDrag;   // the object that receives the drag
};

}  // namespace Engine
