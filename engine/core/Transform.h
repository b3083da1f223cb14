#pragma once
// Transform: position, rotation and scale of a GameObject relative to its parent, plus
// the ordered child list. Every GameObject has exactly one, as its first component; it
// cannot be removed. World values are computed from the parent chain on demand.
// Version() changes whenever this transform or any ancestor changes, so physics and
// render can tell cheaply whether to re-sync. It is the newest change stamp on the
// parent chain, cached per transform: a change marks the subtree below it stale (stopping
// at parts already stale) and a read settles only the stale links above it, so reading
// an unchanged chain is O(1) and each change is paid for once, not on every read.
// The world matrix and rotation are cached against that version, so reading them again
// on an unchanged chain costs a compare.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Transform final : public ComponentT<Transform, Component> {
public:
    Transform() = default;
    ~Transform() override;  // its child list's storage goes to the next copy
    // Copies the local pose only; hierarchy links belong to the original.
    Transform(const Transform& o)
        : ComponentT(o),
          localPosition_(o.localPosition_),
          localRotation_(o.localRotation_),
          localScale_(o.localScale_) {}

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // Scale in world space, ignoring skew from rotated non-uniform parents.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    Transform* Parent() const { return parent_; }
    Transform& Root();
    // Refused (one error line) when p is this transform or one of its descendants.
    void SetParent(Transform* p, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Moves by v along local axes (worldSpace = false) or world axes.
    void Translate(Vector3 v, bool worldSpace = false);
    // Rotates by Euler angles about local axes (worldSpace = false) or world axes.
    void Rotate(Vector3 euler, bool worldSpace = false);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    // Changes when this transform or an ancestor changes (pose or parent). Stamps only
    // grow, so a later change always gives a larger version.
    std::uint64_t Version() const { return stale_ ? RefreshVersion() : worldStamp_; }
    // True when this transform or an ancestor changed after `version` was read from it.
    bool ChangedSince(std::uint64_t version) const { return Version() > version; }

private:
    friend class World;
    void Touch();
    void MarkStale();
    std::uint64_t RefreshVersion() const;
    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t stamp_ = 0;               // newest change of this transform itself
    mutable std::uint64_t worldStamp_ = 0;  // max stamp on the chain, valid unless stale_
    // Invariant: a stale transform has only stale descendants, so a fresh one has only
    // fresh ancestors.
    mutable bool stale_ = true;
    // World matrix and rotation as of the chain version they were computed at.
    static constexpr std::uint64_t kNotCached = ~std::uint64_t{0};
    mutable std::uint64_t matrixVersion_ = kNotCached;
    mutable std::uint64_t rotationVersion_ = kNotCached;
    mutable Matrix4x4 worldMatrix_;
    mutable Quaternion worldRotation_;
};

}  // namespace Engine
