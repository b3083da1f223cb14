// Pairs whose boxes are apart skip the narrow phase only when no contact could start there,
// and never keep points from when they touched.

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "WorldShapes.h"

namespace {

using namespace Engine;
using namespace PhysicsTest;

constexpr float kStep = 1.0f / 60.0f;

ShapeDesc Cube(float size) { return BoxShape({size, size, size}); }

BodyDesc Floating(Vector3 at) {
    BodyDesc d = BodyAt(BodyType::Dynamic, at);
    d.useGravity = false;
    return d;
}

// A static floor of the given size whose top is at y = 0.
void Floor(PhysicsWorld& w, float size) {
    const ShapeDesc shape = Cube(size);
    w.CreateBody(BodyAt(BodyType::Static, {0, -size / 2, 0}), {&shape, 1});
}

// Points in every manifold between the two bodies.
int PointsBetween(PhysicsWorld& w) {
    btDispatcher& d = *w.Bullet().getDispatcher();
    int points = 0;
    for (int i = 0; i < d.getNumManifolds(); ++i) points += d.getManifoldByIndexInternal(i)->getNumContacts();
    return points;
}

TEST(NearPairs, BigShapesStillFindContactsFartherOutThanTheirBoxes) {
    // A ball of 3 m radius 5 cm above a big floor: their boxes (2 cm each side) do not meet,
    // yet a pair this big keeps contacts out to about 6 cm, as Bullet makes them.
    PhysicsWorld w;
    Floor(w, 20);
    const ShapeDesc ball = SphereShape(3);
    w.CreateBody(Floating({0, 3.05f, 0}), {&ball, 1});
    w.Step(kStep);
    EXPECT_GT(PointsBetween(w), 0);
}

TEST(NearPairs, SmallShapesApartMakeNothingAndDropWhatTheyHad) {
    PhysicsWorld w;
    Floor(w, 10);
    const ShapeDesc small = Cube(1);
    // 6 cm up: near enough to be paired, too far to touch.
    const BodyHandle cube = w.CreateBody(Floating({0, 0.56f, 0}), {&small, 1});
    w.Step(kStep);
    EXPECT_EQ(w.Bullet().getDispatcher()->getNumManifolds(), 0) << "no narrow phase ran";
    // Down onto the floor: touching; then lifted off again: the points go.
    w.SetPose(cube, {0, 0.5f, 0}, Quaternion::Identity());
    w.Step(kStep);
    EXPECT_GT(PointsBetween(w), 0);
    w.SetPose(cube, {0, 0.56f, 0}, Quaternion::Identity());
    w.Step(kStep);
    EXPECT_EQ(PointsBetween(w), 0);
}

}  // namespace
