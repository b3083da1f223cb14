#pragma once
// SphereCollider: a sphere of Radius() around Center(); a non-uniform object scale uses
// its largest axis.

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public ComponentT<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 c);
    float Radius() const { return radius_; }
    void SetRadius(float r);

    ShapeDesc Shape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace Engine
