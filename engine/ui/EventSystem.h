#pragma once
// EventSystem: turns this frame's pointer samples (Input::Pointers) into UI pointer events.
//
// A finger that goes down is raycast against the canvases; the topmost graphic with
// raycastTarget on (and not under a CanvasGroup that lets hits through) is the hit, and the
// event goes to the nearest object from it upwards that implements the handler. From then
// on the touch is tracked per finger: moves past dragThreshold begin a drag on the object
// that handles dragging, and every later move goes to that object, wherever the finger is.
// Lifting the finger releases the press, clicks when it lifts over the object it pressed,
// and ends the drag. A cancelled touch releases and ends without a click.
//
// Ownership: owned by the UISystem (one per App). Targets are held as Refs, so a handler
// that destroys its own object mid-touch is safe.
#include <span>
#include <vector>

#include "engine/core/PointerSample.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class GameObject;
class UISystem;

class EventSystem {
public:
    explicit EventSystem(UISystem& ui) : ui_(ui) {}

    float dragThreshold = 5.0f;  // pixels the finger travels before a drag begins

    void Process(std::span<const PointerSample> samples);
    // Drops every tracked touch (scene change): releases and ends drags without clicks.
    void CancelAll();

    // The touch record of a finger that is down, or null.
    const PointerEventData* Pointer(int fingerId) const;
    int ActivePointerCount() const { return static_cast<int>(active_.size()); }

private:
    struct Touch {
        PointerEventData data;
        Ref<GameObject> clickTarget;
        bool eligibleForClick = true;
        bool released = false;  // pointer-up already sent (a drag took the touch over)
    };
    Touch* Find(int fingerId);
    void Press(const PointerSample& s);
    void Move(Touch& t, Vector2 position);
    void Release(size_t index, Vector2 position, bool cancelled);

    UISystem& ui_;
    std::vector<Touch> active_;
};

}  // namespace Engine
