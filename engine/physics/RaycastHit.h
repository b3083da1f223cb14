#pragma once
// RaycastHit: the first hit of a ray or line cast. The pointers are valid until the
// hit collider is destroyed; keep a Ref<Collider> to hold on to it longer.

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit collider's body, if any
    Transform* transform = nullptr;  // the hit collider's transform
};

}  // namespace Engine
