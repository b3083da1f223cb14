/*
 * Holds a capsule's dimensions, requests a reattach after each setter, and reports them as a
 * ShapeDesc.
 */
#include "engine/physics/CapsuleCollider.h"

namespace Engine {

void CapsuleCollider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // An axis outside 0..2 becomes 1 (y), so 5 is stored as 1.
    direction_ = (axis >= 0 && axis <= 2) ? axis : 1;
    ShapeChanged();
}

ShapeDesc CapsuleCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center_;
    d.radius = radius_;
    d.height = height_;
    d.direction = direction_;
    return d;
}

}  // namespace Engine
