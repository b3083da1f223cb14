/*
 * Ties a collider to the physics system and computes its world-space bounds. Enabling attaches it
 * and disabling detaches it; a shape change while attached does both in turn, so the body is
 * rebuilt from the new values. Bounds works from Shape() and the transform alone, without asking
 * the physics system.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyOwner.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Without an owner the collider is not attached, so there is nothing to rebuild.
    if (!owner_) return;
    if (PhysicsSystem* sys = PhysicsSystem::Current()) {
        sys->DetachCollider(*this);
        sys->AttachCollider(*this);
    }
}

Rigidbody* Collider::AttachedRigidbody() const {
    // An attached collider may have an owner without a rigid body; the lookup then falls back to
    // its own object.
    if (owner_ && owner_->rigidbody) return owner_->rigidbody;
    return GetGameObject().GetComponent<Rigidbody>();
}

void Collider::OnEnable() {
    if (PhysicsSystem* sys = PhysicsSystem::Get()) sys->AttachCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->DetachCollider(*this);
}

Engine::Bounds Collider::Bounds() const {
    const ShapeDesc s = Shape();
    const Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    const Vector3 scale = GetTransform().LossyScale();
    const Vector3 as{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    Engine::Bounds b{m.MultiplyPoint3x4(s.center), Vector3::Zero()};
    switch (s.kind) {
        case ShapeDesc::Kind::Box: {
            const Vector3 h = s.size * 0.5f;
            for (int i = 0; i < 8; ++i) {
                // Bits 0, 1 and 2 of i choose the signs of x, y and z; i = 5 gives +x, -y, +z.
                Vector3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
                b.Encapsulate(m.MultiplyPoint3x4(s.center + corner));
            }
            break;
        }
        case ShapeDesc::Kind::Sphere: {
            // The largest axis scale applies: radius 0.5 at scale {1, 2, 3} gives 1.5.
            const float r = std::fabs(s.radius) * Mathf::Max({as.x, as.y, as.z});
            b.extents = Vector3{r, r, r};
            break;
        }
        case ShapeDesc::Kind::Capsule: {
            const int axis = (s.direction >= 0 && s.direction <= 2) ? s.direction : 1;
            const float axisScale = as[axis];
            float radialScale = 0.0f;
            for (int i = 0; i < 3; ++i)
                if (i != axis) radialScale = Mathf::Max(radialScale, as[i]);
            const float r = std::fabs(s.radius) * radialScale;
            // Height includes the caps, so half is the centre-to-cap distance: height 2 and radius
            // 0.5 at scale 1 give 0.5. The floor of 0 turns a short capsule into a sphere.
            const float half = Mathf::Max(0.0f, std::fabs(s.height) * axisScale * 0.5f - r);
            Vector3 dir;
            dir[axis] = 1.0f;
            const Vector3 worldDir = GetTransform().Rotation() * dir;
            const Vector3 c = b.center;
            b = Engine::Bounds{c + worldDir * half, Vector3::Zero()};
            b.Encapsulate(c - worldDir * half);
            b.extents += Vector3{r, r, r};
            break;
        }
    }
    return b;
}

}  // namespace Engine
