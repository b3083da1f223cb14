#pragma once
// BoxCollider: a box of Size() (full size) around Center(), in the object's local space.
// A zero or negative size is kept as given but collides as a tiny box.

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public ComponentT<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 c);
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 s);

    ShapeDesc Shape() const override;

private:
    Vector3 center_;
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
