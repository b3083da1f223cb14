#pragma once
// Contact data handed to OnCollisionEnter. Physics fills it; core only declares it so
// components can be written without including physics.

#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other body, if any
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
};

}  // namespace Engine
