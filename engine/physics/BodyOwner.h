#pragma once
// BodyOwner: what one Bullet body stands for on our side: a rigid body with the
// colliders of its object, or a single collider (static, or a trigger riding on a body).
// Owned by the PhysicsSystem, which keeps them in chunks so its per-step pass walks them
// in order; colliders and rigid bodies point at it while attached. It also holds the
// rigid body's move for the next step, so that pass never has to visit the component.

#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The first 64 bytes are what the per-step pass and Rigidbody::Position read.
struct alignas(64) BodyOwner {
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    PhysicsWorld* world = nullptr;  // the world holding the body
    BodyHandle handle;
    std::uint64_t syncedVersion = 0;  // transform version the body was placed from
    int layer = 0;
    BodyType type = BodyType::Static;
    bool live = false;  // in the system's live list
    // Queued by MovePosition / MoveRotation; applied in the next physics step.
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;

    Rigidbody* rigidbody = nullptr;  // set when this is a rigid body's own body
    Vector3 syncedScale{1.0f, 1.0f, 1.0f};
    bool warnedNonFinite = false;
    bool listens = true;               // the object has a contact or trigger listener
    std::size_t slot = 0;              // index in the system's live owner list
    std::vector<Collider*> colliders;  // index = shape index of the body

    bool HasMove() const { return hasMovePosition || hasMoveRotation; }
    Collider* ColliderFor(int shape) const {
        if (colliders.empty()) return nullptr;
        if (shape < 0 || static_cast<std::size_t>(shape) >= colliders.size()) return colliders.front();
        return colliders[static_cast<std::size_t>(shape)];
    }
};

}  // namespace Engine
