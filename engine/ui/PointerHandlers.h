#pragma once
// Pointer handler interfaces: a component implements the ones it wants, and the
// EventSystem calls them on the topmost raycast target under the finger, or on the
// nearest ancestor of it that implements the interface.
//   pressed -> [drag began -> dragged ... -> drag ended] -> released -> [click]
// Once a drag has begun it stays with its object and finger until the finger lifts,
// wherever the finger goes. A click needs the finger to lift over the object it pressed.
// Kept in one header: each is a single pure virtual call.
#include "engine/ui/PointerEventData.h"

namespace Engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace Engine
