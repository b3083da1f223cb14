#pragma once
// Rigidbody: makes its object's colliders one simulated body. Dynamic by default
// (gravity, contacts push it); kinematic bodies move only when told (MovePosition,
// or the transform set by code) and still report contacts with static geometry and
// other bodies. IsKinematic can be switched at any time (an enemy at death).
// Position() is the body's pose after the last physics step; MovePosition takes effect
// in the next step. Colliders on child objects are not part of the body.
// Owned by its GameObject; the Bullet body lives in the PhysicsSystem.

#include "engine/core/ComponentT.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace Engine {

struct BodyOwner;

class Rigidbody final : public ComponentT<Rigidbody, Component> {
public:
    Rigidbody() = default;
    // Copies the settings, not the body.
    Rigidbody(const Rigidbody& o)
        : ComponentT(o),
          mass_(o.mass_),
          useGravity_(o.useGravity_),
          isKinematic_(o.isKinematic_),
          freezeRotation_(o.freezeRotation_) {}

    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    float Mass() const { return mass_; }
    // Non-positive or non-finite masses are refused with one error line.
    void SetMass(float mass);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    Vector3 Position() const;
    // Teleports body and transform now. A non-finite position is refused (one error line).
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    // Moves the body to p in the next physics step: kinematic bodies sweep there (and
    // push dynamic ones), dynamic bodies jump there. Non-finite input is refused with one
    // error line; the last accepted move of a step wins.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 v);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;

    BodyOwner* owner_ = nullptr;
    // A move made while the component has no body (moves of an attached body are kept
    // by its BodyOwner).
    bool moveQueued_ = false;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
};

}  // namespace Engine
