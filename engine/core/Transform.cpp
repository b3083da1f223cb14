/*
 * Stores each object's local pose and works out world values from the parent chain when they are
 * read. Changes made here pass through Touch, which takes a new stamp and marks the subtree stale;
 * the next read settles the version, and the cached matrix and rotation are rebuilt only if it
 * differs from theirs. World-space setters convert into the parent's space first, so only local
 * values are kept. SetParent ends by telling the current World, which then updates activity and
 * scene membership.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SpareLists.h"
#include "engine/core/World.h"

namespace Engine {

Transform::~Transform() { SpareLists<Transform*>::Give(children_); }

namespace {
// One counter serves all transforms, so stamps taken from different objects can be compared and
// the largest on a chain is its newest change. Counting starts at 1, which leaves 0 for a
// transform never touched.
std::uint64_t NextStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}
}  // namespace

void Transform::Touch() {
    stamp_ = NextStamp();
    MarkStale();
}

void Transform::MarkStale() {
    if (stale_) return;  // its whole subtree is stale already
    stale_ = true;
    for (Transform* c : children_) c->MarkStale();
}

// With an own stamp of 5 and a parent version of 9 the result is 9. Asking the parent through
// Version() settles stale ancestors first, which keeps the rule MarkStale's early return relies
// on: a fresh transform never sits below a stale one.
std::uint64_t Transform::RefreshVersion() const {
    worldStamp_ = parent_ ? std::max(stamp_, parent_->Version()) : stamp_;
    stale_ = false;
    return worldStamp_;
}

// Setting the value a transform already has is no change (animation re-sets still poses
// every frame): versions, caches and physics stay as they are.
void Transform::SetLocalPosition(Vector3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalized before the comparison because the stored value is normalized; comparing q itself
    // would count an unnormalized repeat as a change.
    const Quaternion n = q.Normalized();
    if (n == localRotation_) return;
    localRotation_ = n;
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Touch();
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    const std::uint64_t v = Version();
    if (v != matrixVersion_) {
        // Every setter stores the local rotation normalized.
        const Matrix4x4 local = Matrix4x4::TRSUnit(localPosition_, localRotation_, localScale_);
        // The parent's matrix stands on the left, so a point goes through the local pose first and
        // then up the chain.
        worldMatrix_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        matrixVersion_ = v;
    }
    return worldMatrix_;
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 p) {
    // Only the parent's matrix is needed here, so the result does not depend on this transform's
    // own rotation or scale.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::Rotation() const {
    if (!parent_) return localRotation_;
    const std::uint64_t v = Version();
    if (v != rotationVersion_) {
        worldRotation_ = parent_->Rotation() * localRotation_;
        rotationVersion_ = v;
    }
    return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // Removes the parent's share of the turn: under a parent turned 90 degrees about Y, a wanted
    // 120 about Y is stored as 30.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q).Normalized();
    Touch();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (parent_) {
        SetPosition(p);
        SetRotation(q);
        return;
    }
    // A root (what physics writes back every step): one change, not two.
    localPosition_ = p;
    localRotation_ = q.Normalized();
    Touch();
}

Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }

Vector3 Transform::InverseTransformPoint(Vector3 p) const { return LocalToWorldMatrix().Inverse().MultiplyPoint3x4(p); }

Vector3 Transform::TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    if (p && p->IsChildOf(*this)) {
        Log::Error("SetParent: \"" + GetGameObject().Name() + "\" cannot become a child of itself or its descendant");
        return;
    }
    if (GetGameObject().IsBeingDestroyed() || (p && p->GetGameObject().IsBeingDestroyed())) return;
    // The world pose must be read before the links change, since it is computed through the old
    // parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
        // A changed child list counts as a change of the parent, so its version grows too.
        parent_->Touch();
    }
    parent_ = p;
    if (p) {
        p->children_.push_back(this);
        p->Touch();
    }
    if (worldPositionStays) {
        localPosition_ = p ? p->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = (p ? Quaternion::Inverse(p->Rotation()) * worldRot : worldRot).Normalized();
        Vector3 ps = p ? p->LossyScale() : Vector3::One();
        // A world scale of 2 under a parent scale of 4 becomes 0.5 locally. On an axis where the
        // parent's scale is 0, the world value is kept instead of dividing.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    // Needed even when the local pose is kept: if p was stale already, its own marking stopped
    // there and did not reach this transform.
    Touch();
    if (World* w = World::Current()) w->OnParentChanged(GetGameObject());
}

Transform* Transform::Find(std::string_view name) const {
    // For "a/b" the child "a" is found here and "b" is looked up below it. The first child that
    // matches decides; later siblings of the same name are not tried.
    std::size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* c : children_)
        if (c->GetGameObject().Name() == head)
            return slash == std::string_view::npos ? c : c->Find(name.substr(slash + 1));
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // The index counts places after removal: moving A to 1 in A, B, C gives B, A, C. Too large an
    // index lands at the end.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    parent_->Touch();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::Translate(Vector3 v, bool worldSpace) { SetPosition(Position() + (worldSpace ? v : Rotation() * v)); }

void Transform::Rotate(Vector3 euler, bool worldSpace) {
    Quaternion q = Quaternion::Euler(euler);
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // The offset from the point is turned, then the orientation by the same q: from (1,0,0), 180
    // degrees about Y around the origin leads to (-1,0,0).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 d = worldTarget - Position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

}  // namespace Engine
