#pragma once
// RectTransform: the rectangle of a UI element inside its parent's rectangle.
//
// anchorMin/anchorMax are fractions of the parent rectangle (equal anchors: a fixed-size
// element pinned to a point; split anchors: an element that stretches with its parent);
// sizeDelta is the size beyond the anchored span; pivot is the point of the element, as a
// fraction of its own size, that its position refers to and that it scales and turns
// around. anchoredPosition is the pivot's offset from the anchor reference point.
//
// The GameObject's Transform stays the one truth for position: its local position is the
// pivot relative to the parent's pivot, so code that moves the Transform (a joystick knob,
// a tween) moves the element. When the parent rectangle changes size (a window resize),
// the layout pass shifts the local position so the anchored position is kept.
// Elements of an overlay canvas have world coordinates in screen pixels.
//
// Ownership: a plain component beside the Transform; Graphics add one when missing.
#include "engine/core/ComponentT.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RectTransform final : public ComponentT<RectTransform, Component> {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // The element's rectangle in its own local space (origin at the pivot), sized from the
    // parent's rectangle as it is now.
    Rect GetRect() const;
    // The rectangle this element would have inside a given parent rectangle.
    Rect RectIn(const Rect& parentRect) const { return RectFor(parentRect); }
    Vector2 Size() const { return GetRect().Size(); }
    // The parent element's rectangle in the parent's local space; a zero rectangle at the
    // origin when the parent is no UI element (a world-space canvas root, a loose element).
    Rect ParentRect() const;

    // Corners in world space, in the order bottom-left, bottom-right, top-right, top-left.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // Maps a world point into this element's local space (pivot origin), ignoring z.
    Vector2 WorldToLocal(Vector3 world) const;

    // Shorthands for common layouts.
    void StretchToParent();  // anchors 0..1, no margins, centred pivot
    void SetSizeWithCurrentAnchors(Vector2 size);

    // Layout pass: keeps the anchored position when the parent rectangle has changed.
    void ApplyParentRect(const Rect& parentRect);

    // Canvas roots have their size set by the canvas (the screen divided by the scale).
    bool IsDriven() const { return driven_; }
    void SetDrivenSize(Vector2 size);
    void ReleaseDriven() { driven_ = false; }

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect RectFor(const Rect& parentRect) const;

    Vector2 cachedReference_;
    bool hasReference_ = false;
    bool driven_ = false;
    Vector2 drivenSize_;
};

}  // namespace Engine
