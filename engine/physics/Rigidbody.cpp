/*
 * Keeps a body's settings and passes pose, velocity and force requests on to the physics world.
 * The setters store a value in the component first and then notify the PhysicsSystem, which is
 * handed just the component. While owner_ is set, reads and writes go to the simulated body
 * through its handle; without one, pose reads fall back to the transform, velocities read as zero,
 * and velocity writes and forces are dropped. Moves are the exception: they are kept until a step
 * can use them, in the owner or in the component itself.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyOwner.h"
#include "engine/physics/PhysicsSystem.h"

namespace Engine {

namespace {

// One NaN or infinite component is enough to refuse the whole value, so it reaches neither the
// transform nor the body.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

void Rigidbody::OnEnable() {
    if (PhysicsSystem* sys = PhysicsSystem::Get()) sys->AttachRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->DetachRigidbody(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    // Stored before the call below, which passes no value: the system can learn the new setting
    // only from the component.
    isKinematic_ = kinematic;
    if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->RigidbodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->RigidbodySettingsChanged(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as !(mass > 0) because every comparison with NaN is false, so NaN is refused here
    // too; infinity passes this half and is caught by isfinite. A refused mass leaves the old one
    // in place.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody.mass: refused " + std::to_string(mass) + " on \"" + GetGameObject().Name() + "\"");
        return;
    }
    mass_ = mass;
    if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->RigidbodySettingsChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->RigidbodySettingsChanged(*this);
}

Vector3 Rigidbody::Position() const {
    if (owner_) return owner_->world->Position(owner_->handle);
    return GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    if (owner_)
        if (PhysicsSystem* sys = PhysicsSystem::Current()) return sys->World().Rotation(owner_->handle);
    return GetTransform().Rotation();
}

void Rigidbody::SetPosition(Vector3 p) {
    if (!Finite(p)) {
        Log::Error("Rigidbody.position: refused a non-finite position on \"" + GetGameObject().Name() + "\"");
        return;
    }
    GetTransform().SetPosition(p);
    if (owner_)
        if (PhysicsSystem* sys = PhysicsSystem::Current()) {
            // Rotation() reads the body's own rotation, so the teleport changes the position
            // alone.
            sys->World().SetPose(owner_->handle, p, Rotation());
            // Read after the transform was written, so the owner's record matches the version this
            // teleport produced.
            owner_->syncedVersion = GetTransform().Version();
        }
}

void Rigidbody::SetRotation(Quaternion q) {
    if (!Finite(q)) {
        Log::Error("Rigidbody.rotation: refused a non-finite rotation on \"" + GetGameObject().Name() + "\"");
        return;
    }
    GetTransform().SetRotation(q);
    if (owner_)
        if (PhysicsSystem* sys = PhysicsSystem::Current()) {
            sys->World().SetPose(owner_->handle, Position(), q);
            owner_->syncedVersion = GetTransform().Version();
        }
}

void Rigidbody::MovePosition(Vector3 p) {
    if (!Finite(p)) {
        Log::Error("Rigidbody.MovePosition: refused a non-finite position on \"" + GetGameObject().Name() + "\"");
        return;
    }
    // An attached body keeps its pending move in the owner, where a later call simply overwrites
    // an earlier one. Without a body the move waits in the component and is queued with the
    // system, if there is one.
    if (owner_) {
        owner_->movePosition = p;
        owner_->hasMovePosition = true;
        return;
    }
    movePosition_ = p;
    hasMovePosition_ = true;
    if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->QueueMove(*this);
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!Finite(q)) {
        Log::Error("Rigidbody.MoveRotation: refused a non-finite rotation on \"" + GetGameObject().Name() + "\"");
        return;
    }
    if (owner_) {
        // Scaled to unit length before storing, so callers may pass a quaternion that has drifted
        // from it.
        owner_->moveRotation = q.Normalized();
        owner_->hasMoveRotation = true;
        return;
    }
    moveRotation_ = q.Normalized();
    hasMoveRotation_ = true;
    if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->QueueMove(*this);
}

Vector3 Rigidbody::Velocity() const {
    if (owner_)
        if (PhysicsSystem* sys = PhysicsSystem::Current()) return sys->World().Velocity(owner_->handle);
    return Vector3::Zero();
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (!Finite(v)) {
        Log::Error("Rigidbody.velocity: refused a non-finite velocity on \"" + GetGameObject().Name() + "\"");
        return;
    }
    if (owner_)
        if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->World().SetVelocity(owner_->handle, v);
}

Vector3 Rigidbody::AngularVelocity() const {
    if (owner_)
        if (PhysicsSystem* sys = PhysicsSystem::Current()) return sys->World().AngularVelocity(owner_->handle);
    return Vector3::Zero();
}

void Rigidbody::SetAngularVelocity(Vector3 v) {
    if (!Finite(v)) return;
    if (owner_)
        if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->World().SetAngularVelocity(owner_->handle, v);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Error("Rigidbody.AddForce: refused a non-finite force on \"" + GetGameObject().Name() + "\"");
        return;
    }
    // Forces are not saved up: a call without a body, or on a kinematic one, has no effect later
    // either.
    if (!owner_ || isKinematic_) return;
    PhysicsSystem* sys = PhysicsSystem::Current();
    if (!sys) return;
    PhysicsWorld& w = sys->World();
    switch (mode) {
        case ForceMode::Force: w.ApplyForce(owner_->handle, force); break;
        // Multiplying by mass_ cancels the body's division by its mass: with mass 2, an
        // acceleration of 10 is applied as a force of 20. VelocityChange does the same with an
        // impulse.
        case ForceMode::Acceleration: w.ApplyForce(owner_->handle, force * mass_); break;
        case ForceMode::Impulse: w.ApplyImpulse(owner_->handle, force); break;
        case ForceMode::VelocityChange: w.ApplyImpulse(owner_->handle, force * mass_); break;
    }
}

}  // namespace Engine
