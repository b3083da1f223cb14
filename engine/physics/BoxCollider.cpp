/*
 * Holds a box's centre and size, requests a reattach after each change, and reports both as a
 * ShapeDesc.
 */
#include "engine/physics/BoxCollider.h"

namespace Engine {

void BoxCollider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 s) {
    size_ = s;
    ShapeChanged();
}

ShapeDesc BoxCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.center = center_;
    d.size = size_;
    return d;
}

}  // namespace Engine
