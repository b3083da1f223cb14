#pragma once
// Joy: the on-screen joystick. A component on a retained-UI element that takes the touch
// events of its area and turns them into a two-axis value (Value), a smoothed copy of it
// (ValueSmoothed) and two flags (Pressing: a finger is down on it; Dragging: a drag is in
// progress). It moves the knob graphic (`movable`) under the finger and, when there is one,
// the base graphic (`background`) to the point the drag is anchored at.
//
// Continuous mode is a stick: Value is the knob's clamped offset from the centre over
// maxDist, squared per axis with its sign kept (half deflection gives 0.25). Otherwise it
// is a swipe pad: Value is the knob's movement in pixels during the last frame.
// The stick belongs to one finger at a time, the one that pressed it (or, after it was
// hidden, the one whose drag reaches it first): other fingers on it change nothing, so a
// second thumb neither ends nor moves the first thumb's drag.
// Positions are world positions of the UI elements, which on an overlay canvas are screen
// pixels, the frame pointer events use too.
//
// Ownership: knob and base are non-owning handles to elements of the joystick's own UI.
#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerHandlers.h"

namespace Olvesk::GameKit {

class Joy : public Engine::ComponentT<Joy>,
            public Engine::IPointerDownHandler,
            public Engine::IPointerUpHandler,
            public Engine::IBeginDragHandler,
            public Engine::IDragHandler,
            public Engine::IEndDragHandler {
public:
    using OnDragStart = Engine::Event<>;
    using OnDragEnd = Engine::Event<>;

    static constexpr float DefaultMaxDist = 64.0f;

    float maxDist = DefaultMaxDist;             // pixels; knob radius in continuous mode, must be > 0
    float smoothing = 10.0f;                    // per second: how fast ValueSmoothed follows Value
    bool constrained = true;                    // false: every drag re-anchors the centre where it began
    bool continuous = true;                     // false: Value is the knob's movement per frame
    Engine::Ref<Engine::Transform> movable;     // the knob; required
    Engine::Ref<Engine::Transform> background;  // the base; optional

    OnDragStart onDragStart;
    OnDragEnd onDragEnd;

    Engine::Vector2 Value() const { return value; }
    Engine::Vector2 ValueSmoothed() const { return valueSmoothed; }
    bool Dragging() const { return dragging; }
    bool Pressing() const { return pressing; }

    // Cancels the current touch: both values zero, both flags off, knob back at the centre.
    // Raises nothing; the base graphic and the swipe reference stay where they are.
    void ResetInput();

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

private:
    // maxDist, or the default when the scene set a value that is not positive.
    float Radius() const;
    void PlaceKnob(Engine::Vector3 position);
    // True when the event's pointer holds the stick; a free stick is taken by it when
    // `take` is set.
    bool Holds(const Engine::PointerEventData& data, bool take);

    Engine::Vector2 value;
    Engine::Vector2 valueSmoothed;
    bool dragging = false;
    bool pressing = false;
    bool held = false;           // a pointer holds the stick
    int holder = 0;              // its pointer id, while held
    Engine::Vector3 startPos;    // the centre: the knob's rest position
    Engine::Vector3 restOffset;  // the rest position from the area's own, kept when the area moves
    Engine::Vector3 oldPos;      // knob position at the previous measurement (swipe pad)
};

}  // namespace Olvesk::GameKit
