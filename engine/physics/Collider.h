#pragma once
// Collider: base of the box, sphere and capsule colliders. A behaviour: while enabled on
// an active object it takes part in contacts, triggers and queries; disabled it takes
// part in nothing. Its layer and tag are its object's. Non-trigger colliders on an
// object with a Rigidbody become that body's shapes; all others get a body of their own
// (static, or for a trigger on a Rigidbody's object, one that follows the object).
// Owned by its GameObject; the Bullet side lives in the PhysicsSystem.

#include "engine/core/ComponentT.h"
#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

class Rigidbody;
struct BodyOwner;

class Collider : public Behaviour {
public:
    TREVANE_COMPONENT_BASE(Collider)
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // World-space axis-aligned box around the collider, from its transform as it is now.
    Engine::Bounds Bounds() const;
    // The Rigidbody whose body carries this collider (its object's), or null.
    Rigidbody* AttachedRigidbody() const;

    // The primitive in the object's local space (before the object's scale).
    virtual ShapeDesc Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // A copy is detached: it gets its own body when its object is enabled.
    Collider(const Collider& o) : Behaviour(o), isTrigger_(o.isTrigger_) {}
    // Size or centre changed: rebuild the Bullet shape.
    void ShapeChanged();

private:
    friend class PhysicsSystem;
    bool isTrigger_ = false;
    BodyOwner* owner_ = nullptr;
    int shapeIndex_ = 0;
};

}  // namespace Engine
