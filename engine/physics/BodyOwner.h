#pragma once
// BodyOwner: what one Bullet body stands for on our side: a rigid body with the
// colliders of its object, or a single collider (static, or a trigger riding on a body).
// Owned by the PhysicsSystem; colliders and rigid bodies point at it while attached.

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct BodyOwner {
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;      // set when this is a rigid body's own body
    std::vector<Collider*> colliders;    // index = shape index of the body
    PhysicsWorld* world = nullptr;       // the world holding the body
    BodyHandle handle;
    std::uint64_t syncedVersion = 0;     // transform version the body was placed from
    Vector3 syncedScale{1.0f, 1.0f, 1.0f};
    int layer = 0;
    bool warnedNonFinite = false;
    std::size_t slot = 0;                // index in the system's owner list

    Collider* ColliderFor(int shape) const {
        if (colliders.empty()) return nullptr;
        if (shape < 0 || static_cast<std::size_t>(shape) >= colliders.size()) return colliders.front();
        return colliders[static_cast<std::size_t>(shape)];
    }
};

}  // namespace Engine
