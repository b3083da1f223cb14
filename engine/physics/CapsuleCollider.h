#pragma once
// CapsuleCollider: a capsule along local axis Direction() (0 = x, 1 = y, 2 = z) with
// total Height() (caps included) and Radius(); a height below 2 x radius is a sphere.

#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public ComponentT<CapsuleCollider, Collider> {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 c);
    float Radius() const { return radius_; }
    void SetRadius(float r);
    float Height() const { return height_; }
    void SetHeight(float h);
    int Direction() const { return direction_; }
    void SetDirection(int axis);

    ShapeDesc Shape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Engine
