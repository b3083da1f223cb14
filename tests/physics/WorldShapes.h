#pragma once
// Shapes and bodies for tests that drive PhysicsWorld directly.

#include "engine/physics/PhysicsWorld.h"

namespace PhysicsTest {

inline Engine::ShapeDesc BoxShape(Engine::Vector3 size) {
    Engine::ShapeDesc s;
    s.kind = Engine::ShapeDesc::Kind::Box;
    s.size = size;
    return s;
}

inline Engine::ShapeDesc SphereShape(float radius) {
    Engine::ShapeDesc s;
    s.kind = Engine::ShapeDesc::Kind::Sphere;
    s.radius = radius;
    return s;
}

// A walker's capsule: 1.8 m tall, its foot at the body's origin.
inline Engine::ShapeDesc WalkerShape() {
    Engine::ShapeDesc s;
    s.kind = Engine::ShapeDesc::Kind::Capsule;
    s.radius = 0.4f;
    s.height = 1.8f;
    s.center = {0, 0.9f, 0};
    return s;
}

// A body nobody listens to, by default one that cannot turn.
inline Engine::BodyDesc BodyAt(Engine::BodyType type, Engine::Vector3 at, bool frozen = true) {
    Engine::BodyDesc d;
    d.type = type;
    d.position = at;
    d.freezeRotation = frozen;
    d.listens = false;
    return d;
}

}  // namespace PhysicsTest
