/*
 * Stores an unscaled center and radius, reports each change through ShapeChanged() after storing
 * it, and describes the sphere in Shape().
 */
#include "engine/physics/SphereCollider.h"

namespace Engine {

void SphereCollider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

ShapeDesc SphereCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.center = center_;
    d.radius = radius_;
    return d;
}

}  // namespace Engine
