#pragma once
// CapsuleBoxCollision: contacts between a capsule and a box in closed form, registered with
// Bullet's dispatcher in place of its general convex algorithm (GJK), which dominated the
// narrow phase of walking crowds on floors and roofs. The capsule's core segment against
// the box: its end points and the box's twelve edges give the closest points while the
// core stays outside; a core that pierces the box is pushed out along the shallowest face.

#include <memory>

class btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;

namespace Engine {

class CapsuleBoxCollision {
public:
    CapsuleBoxCollision();
    ~CapsuleBoxCollision();
    // Registers both orders with the dispatcher; this object must outlive it.
    void Register(btCollisionDispatcher& dispatcher);

private:
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxCapsule_;
};

}  // namespace Engine
