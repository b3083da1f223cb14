/*
 * Keeps one record per finger in active_ and drives it from press through moves to release,
 * calling handler interfaces found by dynamic_cast on the hit object or its ancestors. Press fixes
 * the press, click and drag targets; Move and Release reuse them and raycast again only for
 * pointerEnter and the click test. Handlers may re-enter and reshape active_, so a record is
 * looked up again by finger around each call, and targets are copied into local Refs first.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {

template <class I>
bool Handles(const GameObject& obj) {
    for (size_t i = 0, n = obj.ComponentCount(); i < n; ++i) {
        Component* c = obj.ComponentAt(i);
        if (c->IsLive() && dynamic_cast<I*>(c)) return true;
    }
    return false;
}

// The hit object or its nearest ancestor with a live handler of I.
template <class I>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* g = start; g;) {
        if (Handles<I>(*g)) return g;
        Transform* parent = g->GetTransform().Parent();
        g = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Calls f on every live handler of I on target. A handler may destroy or change the
// object: the loop re-checks the object and the component count on every step.
template <class I, class F>
void Execute(const Ref<GameObject>& target, F&& f) {
    for (size_t i = 0;; ++i) {
        GameObject* g = target.Get();
        if (!g || i >= g->ComponentCount()) return;
        Component* c = g->ComponentAt(i);
        if (!c->IsLive()) continue;
        if (I* handler = dynamic_cast<I*>(c)) f(*handler);
    }
}

}  // namespace

EventSystem::Touch* EventSystem::Find(int fingerId) {
    for (Touch& t : active_)
        if (t.data.pointerId == fingerId) return &t;
    return nullptr;
}

const PointerEventData* EventSystem::Pointer(int fingerId) const {
    for (const Touch& t : active_)
        if (t.data.pointerId == fingerId) return &t.data;
    return nullptr;
}

void EventSystem::Process(std::span<const PointerSample> samples) {
    for (const PointerSample& s : samples) {
        Touch* t = Find(s.fingerId);
        switch (s.phase) {
            case PointerPhase::Began:
                // Releasing as cancelled at the old position ends the stale touch without a click
                // or a further drag event, and keeps one record per finger.
                if (t) Release(static_cast<size_t>(t - active_.data()), t->data.position, true);  // lost its end
                Press(s);
                break;
            case PointerPhase::Moved:
            case PointerPhase::Stationary:
                if (t) Move(*t, s.position);
                break;
            case PointerPhase::Ended:
            case PointerPhase::Canceled:
                if (t) Release(static_cast<size_t>(t - active_.data()), s.position, s.phase == PointerPhase::Canceled);
                break;
        }
    }
}

void EventSystem::Press(const PointerSample& s) {
    Touch touch;
    touch.data.pointerId = s.fingerId;
    touch.data.position = s.position;
    touch.data.pressPosition = s.position;
    Graphic* hit = ui_.Raycast(s.position);
    GameObject* hitObject = hit ? &hit->GetGameObject() : nullptr;
    touch.data.pointerEnter = hitObject;
    GameObject* press = FindHandler<IPointerDownHandler>(hitObject);
    GameObject* click = FindHandler<IPointerClickHandler>(hitObject);
    // Without a down handler the click target stands in, so Move can still tell whether a drag
    // belongs to another object than the press.
    touch.data.pointerPress = press ? press : click;
    touch.clickTarget = click;
    touch.data.pointerDrag = FindHandler<IDragHandler>(hitObject);
    active_.push_back(touch);

    // The record must stay put while handlers run: refer to it by finger, not by pointer.
    Ref<GameObject> pressTarget = active_.back().data.pointerPress;
    Execute<IPointerDownHandler>(pressTarget, [&](IPointerDownHandler& h) {
        if (Touch* t = Find(s.fingerId)) h.OnPointerDown(t->data);
    });
}

void EventSystem::Move(Touch& touchRef, Vector2 position) {
    int finger = touchRef.data.pointerId;
    Vector2 delta = position - touchRef.data.position;
    // A stationary finger stops here, so pointerEnter and delta keep the values of the last real
    // move.
    if (delta == Vector2::Zero()) return;
    touchRef.data.delta = delta;
    touchRef.data.position = position;
    Graphic* hit = ui_.Raycast(position);
    touchRef.data.pointerEnter = hit ? &hit->GetGameObject() : nullptr;

    if (!touchRef.data.pointerDrag) return;
    // Once a handler has run, touchRef may dangle, because active_ can grow or shrink. From the
    // first Execute on, only this copy and the finger id are used.
    Ref<GameObject> dragTarget = touchRef.data.pointerDrag;
    if (!touchRef.data.dragging) {
        // The distance is measured from the press point, not summed along the way. With a
        // threshold of 5, an offset of (3, 4) has length 5 and already begins the drag.
        if ((position - touchRef.data.pressPosition).Magnitude() < dragThreshold) return;
        touchRef.data.dragging = true;
        // A drag taken over by another object (a list behind a button) releases the press.
        if (touchRef.data.pointerPress && !(touchRef.data.pointerPress == dragTarget)) {
            Ref<GameObject> pressTarget = touchRef.data.pointerPress;
            touchRef.released = true;
            touchRef.eligibleForClick = false;
            Execute<IPointerUpHandler>(pressTarget, [&](IPointerUpHandler& h) {
                if (Touch* t = Find(finger)) h.OnPointerUp(t->data);
            });
        }
        Execute<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) {
            if (Touch* t = Find(finger)) h.OnBeginDrag(t->data);
        });
    }
    // The move that begins a drag falls through to here, so OnBeginDrag is followed at once by the
    // first OnDrag.
    Execute<IDragHandler>(dragTarget, [&](IDragHandler& h) {
        if (Touch* t = Find(finger)) h.OnDrag(t->data);
    });
}

void EventSystem::Release(size_t index, Vector2 position, bool cancelled) {
    int finger = active_[index].data.pointerId;
    // The last stretch of the finger's way still counts for a drag in progress.
    Move(active_[index], position);
    // Handlers run by Move may have removed or shifted the record, so the index is no longer used.
    Touch* t = Find(finger);
    if (!t) return;
    Ref<GameObject> pressTarget = t->data.pointerPress;
    Ref<GameObject> clickTarget = t->clickTarget;
    Ref<GameObject> dragTarget = t->data.pointerDrag;
    bool dragging = t->data.dragging;
    bool sendUp = !t->released;
    bool click = !cancelled && t->eligibleForClick && clickTarget;
    if (click) {
        Graphic* hit = ui_.Raycast(position);
        // Handlers are compared, not graphics: pressing a button's icon and lifting over its label
        // still clicks if both lead up to the same click handler.
        GameObject* under = FindHandler<IPointerClickHandler>(hit ? &hit->GetGameObject() : nullptr);
        click = under && clickTarget == under;
    }

    if (sendUp)
        Execute<IPointerUpHandler>(pressTarget, [&](IPointerUpHandler& h) {
            if (Touch* x = Find(finger)) h.OnPointerUp(x->data);
        });
    if (click)
        Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) {
            if (Touch* x = Find(finger)) h.OnPointerClick(x->data);
        });
    if (dragging)
        Execute<IEndDragHandler>(dragTarget, [&](IEndDragHandler& h) {
            if (Touch* x = Find(finger)) {
                // Cleared before the call, so OnEndDrag already sees the drag as over.
                x->data.dragging = false;
                h.OnEndDrag(x->data);
            }
        });

    // The record stays in active_ until the up, click and end-drag handlers have run, since they
    // receive its data. Its place may have changed by then, hence the search by finger.
    for (size_t i = 0; i < active_.size(); ++i) {
        if (active_[i].data.pointerId == finger) {
            active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

void EventSystem::CancelAll() {
    while (!active_.empty()) Release(active_.size() - 1, active_.back().data.position, true);
}

}  // namespace Engine
