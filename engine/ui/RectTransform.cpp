/*
 * Turns anchors, pivot and sizeDelta into a rectangle around the pivot, and keeps the Transform's
 * local position in step with the anchors. Sizes are computed on demand by walking up the parents,
 * stopping at a driven rectangle or a parent without a RectTransform. The position is stored only
 * in the Transform; the cached reference point records which anchor position it was last placed
 * against.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace Engine {

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // Split anchors: the reference slides between them with the pivot.
    Vector2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                   anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return Vector2{parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

// Anchors 0 to 1 with sizeDelta -20 in a parent 300 wide give 280; a pivot of 0.5 then puts the
// left edge at -140.
Rect RectTransform::RectFor(const Rect& parent) const {
    Vector2 size = driven_ ? drivenSize_
                           : Vector2{(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x,
                                     (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y};
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    if (!parent) return Rect{};
    const RectTransform* rt = parent->GetComponent<RectTransform>();
    return rt ? rt->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const { return RectFor(driven_ ? Rect{} : ParentRect()); }

Vector2 RectTransform::AnchoredPosition() const {
    Vector3 local = GetTransform().LocalPosition();
    Vector2 reference = hasReference_ ? cachedReference_ : AnchorReference(ParentRect());
    return Vector2{local.x - reference.x, local.y - reference.y};
}

// Uses the anchors and pivot as they are now, so set those first.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    cachedReference_ = AnchorReference(ParentRect());
    hasReference_ = true;
    Transform& t = GetTransform();
    Vector3 local = t.LocalPosition();
    t.SetLocalPosition(Vector3{cachedReference_.x + position.x, cachedReference_.y + position.y, local.z});
}

void RectTransform::ApplyParentRect(const Rect& parentRect) {
    Vector2 reference = AnchorReference(parentRect);
    // Shifting by the reference's movement keeps the anchored position: if a right anchor goes
    // from 400 to 500, the element moves 100. The first call only records the reference, unless a
    // position was set before.
    if (hasReference_ && reference != cachedReference_) {
        Transform& t = GetTransform();
        Vector3 local = t.LocalPosition();
        t.SetLocalPosition(
            Vector3{local.x + reference.x - cachedReference_.x, local.y + reference.y - cachedReference_.y, local.z});
    }
    cachedReference_ = reference;
    hasReference_ = true;
}

// From here on anchors and sizeDelta no longer affect this element's size.
void RectTransform::SetDrivenSize(Vector2 size) {
    driven_ = true;
    drivenSize_ = size;
}

// Order is bottom left, bottom right, top right, top left in local space.
void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    Rect r = GetRect();
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    corners[0] = m.MultiplyPoint3x4(Vector3{r.x, r.y, 0.0f});
    corners[1] = m.MultiplyPoint3x4(Vector3{r.x + r.width, r.y, 0.0f});
    corners[2] = m.MultiplyPoint3x4(Vector3{r.x + r.width, r.y + r.height, 0.0f});
    corners[3] = m.MultiplyPoint3x4(Vector3{r.x, r.y + r.height, 0.0f});
}

Vector2 RectTransform::WorldToLocal(Vector3 world) const {
    Vector3 local = GetTransform().WorldToLocalMatrix().MultiplyPoint3x4(world);
    return Vector2{local.x, local.y};
}

void RectTransform::StretchToParent() {
    anchorMin = Vector2{0.0f, 0.0f};
    anchorMax = Vector2{1.0f, 1.0f};
    pivot = Vector2{0.5f, 0.5f};
    sizeDelta = Vector2{0.0f, 0.0f};
    SetAnchoredPosition(Vector2{0.0f, 0.0f});
}

// Solves RectFor for sizeDelta: 280 wanted in a stretched parent of 300 stores -20. The position
// stays untouched, so the element grows around its pivot.
void RectTransform::SetSizeWithCurrentAnchors(Vector2 size) {
    Rect parent = ParentRect();
    sizeDelta = Vector2{size.x - (anchorMax.x - anchorMin.x) * parent.width,
                        size.y - (anchorMax.y - anchorMin.y) * parent.height};
}

}  // namespace Engine
