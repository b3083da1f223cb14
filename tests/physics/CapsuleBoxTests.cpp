// Capsule-box contacts are computed in closed form: capsules come to rest on boxes upright
// and lying, and the contact a capsule reports near a turned box agrees with Bullet's GJK
// distance between the same two shapes.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <btBulletDynamicsCommon.h>

#include <random>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsSystem.h"

namespace PhysicsTest {
namespace {

// Drives capsules against boxes and checks the contacts that a Recorder receives. Two cases
// compare resting heights and push-out depth with numbers worked out by hand; the third walks a
// kinematic capsule into a randomly turned box and gives the same pair, in the pose of the first
// touch, to Bullet's GJK. That comparison depends on stopping at the first enter and on the world
// holding nothing but the two shapes.
class CapsuleBox : public PhysicsFixture {
protected:
    // The height of 1.8 includes both caps: the core segment reaches 0.5 either side of the centre
    // and the radius adds 0.4, so the capsule spans 0.9 along its axis and 0.4 across. The
    // expected values in the tests rest on these sizes. The axis is 0, 1 or 2 for x, y or z.
    GameObject* Capsule(const std::string& name, Vector3 pos, int axis, bool kinematic) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(pos);
        auto* c = go->AddComponent<CapsuleCollider>();
        c->SetRadius(0.4f);
        c->SetHeight(1.8f);
        c->SetDirection(axis);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        rb->SetUseGravity(!kinematic);
        return go;
    }
};

TEST_F(CapsuleBox, CapsulesRestOnABoxUprightAndLying) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* upright = Capsule("Upright", {0, 2, 0}, 1, false);
    // Balanced on a round cap, a capsule free to turn could tip over and end at the lying height.
    upright->GetComponent<Rigidbody>()->SetFreezeRotation(true);
    GameObject* lying = Capsule("Lying", {5, 2, 0}, 0, false);
    auto* rUp = upright->AddComponent<Recorder>();
    Steps(200);
    EXPECT_NEAR(upright->GetTransform().Position().y, 0.9f, 0.02f) << "bottom on the floor";
    EXPECT_NEAR(lying->GetTransform().Position().y, 0.4f, 0.02f) << "side on the floor";
    EXPECT_LT(lying->GetComponent<Rigidbody>()->Velocity().Magnitude(), 0.05f) << "and still";
    // One enter over 200 steps: contact with the floor may not break and start again while the
    // capsule settles.
    EXPECT_EQ(rUp->collisionEnters, 1);
    ASSERT_FALSE(rUp->lastCollision.contacts.empty());
    EXPECT_TRUE(Near(rUp->lastCollision.contacts[0].normal, {0, 1, 0}, 1e-3f));
}

TEST_F(CapsuleBox, ACorePiercingTheBoxIsPushedOutThroughTheNearestFace) {
    // A wide slab; the capsule appears with its core inside, nearer the top face than any other.
    Box("Slab", {0, 0, 0}, {10, 2, 10});
    // The core lies along x from 0.5 to 1.5 at y = 0.6. The top face is 0.4 away, the bottom 1.6
    // and the nearest side 3.5, so up is the shortest way out.
    GameObject* cap = Capsule("Capsule", {1, 0.6f, 0}, 0, false);
    // Without gravity, any movement comes from the contact response alone.
    cap->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* rec = cap->AddComponent<Recorder>();
    Steps(1);
    ASSERT_EQ(rec->collisionEnters, 1);
    ASSERT_FALSE(rec->lastCollision.contacts.empty());
    const ContactPoint& cp = rec->lastCollision.contacts[0];
    EXPECT_TRUE(Near(cp.normal, {0, 1, 0}, 1e-3f)) << "out through the top";
    EXPECT_NEAR(cp.separation, -(0.4f + 0.4f), 1e-3f) << "0.4 below the top face, plus the radius";
    Steps(120);
    // Above y = 1 the core has left the slab. Full clearance would be at 1.4, which the test does
    // not demand.
    EXPECT_GT(cap->GetTransform().Position().y, 1.0f) << "pushed out on top";
}

TEST_F(CapsuleBox, ContactsAgreeWithBulletsGjk) {
    // The seed is fixed, so a failing k can be run again. Adding, removing or reordering a draw
    // changes all the cases after it.
    std::mt19937 rng(11);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    int checked = 0;
    for (int k = 0; k < 40; ++k) {
        GameObject* box = Box("Box", {0, 0, 0}, {uni(0.5f, 3), uni(0.5f, 3), uni(0.5f, 3)});
        box->GetTransform().SetRotation(Quaternion::Euler(uni(0, 360), uni(0, 360), uni(0, 360)));
        // A kinematic capsule just off the box: direction and distance at random, so ends,
        // sides and edges all come up.
        const Vector3 dir = Vector3{uni(-1, 1), uni(-1, 1), uni(-1, 1)}.Normalized();
        GameObject* cap = Capsule("Capsule", dir * 2.5f, k % 3, true);
        cap->GetTransform().SetRotation(Quaternion::Euler(uni(0, 360), uni(0, 360), uni(0, 360)));
        // Neither side has a dynamic body, so the pair is reported because this recorder listens;
        // without it the walk below would never see a contact.
        auto* rec = cap->AddComponent<Recorder>();
        // Walk it in until it touches.
        for (int i = 0; i < 1000 && rec->collisionEnters == 0; ++i) {
            auto* rb = cap->GetComponent<Rigidbody>();
            // Moves of 0.004 toward the box's centre keep the first touch near the surface. A
            // thousand of them cover 4 units, more than the 2.5 to the centre, so the limit does
            // not end a walk early.
            rb->MovePosition(rb->Position() - dir * 0.004f);
            Steps(1);
        }
        ASSERT_EQ(rec->collisionEnters, 1) << k;
        ASSERT_FALSE(rec->lastCollision.contacts.empty());
        const ContactPoint& cp = rec->lastCollision.contacts[0];

        btCollisionWorld& bullet = PhysicsSystem::Current()->World().Bullet();
        const btCollisionObject* capObj = nullptr;
        const btCollisionObject* boxObj = nullptr;
        // Anything that is not a capsule is taken for the box. This works because each round
        // destroys both of its objects before the next begins.
        for (int i = 0; i < bullet.getNumCollisionObjects(); ++i) {
            const btCollisionObject* o = bullet.getCollisionObjectArray()[i];
            (o->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE ? capObj : boxObj) = o;
        }
        ASSERT_TRUE(capObj && boxObj);
        // Bullet's box for GJK rounds its edges by its margin; the collider is a sharp box.
        btBoxShape sharp(static_cast<const btBoxShape*>(boxObj->getCollisionShape())->getHalfExtentsWithMargin());
        sharp.setMargin(0.0f);
        btVoronoiSimplexSolver simplex;
        // GJK alone measures the gap between separate shapes; this solver supplies the depth when
        // they already overlap slightly.
        btGjkEpaPenetrationDepthSolver epa;
        btGjkPairDetector gjk(static_cast<const btConvexShape*>(capObj->getCollisionShape()), &sharp, &simplex, &epa);
        btGjkPairDetector::ClosestPointInput in;
        // The capsule is A and the box B, so the normal on B points from the box to the capsule,
        // the same way as the one the capsule's recorder got. Swapping them would flip its sign.
        in.m_transformA = capObj->getWorldTransform();
        in.m_transformB = boxObj->getWorldTransform();
        btPointCollector out;
        gjk.getClosestPoints(in, out, nullptr);
        ASSERT_TRUE(out.m_hasResult);
        EXPECT_NEAR(cp.separation, out.m_distance, 1e-3f) << k;
        const Vector3 gjkNormal{out.m_normalOnBInWorld.x(), out.m_normalOnBInWorld.y(), out.m_normalOnBInWorld.z()};
        // For unit vectors the dot product is the cosine of the angle between them, so 0.95 allows
        // about 18 degrees.
        EXPECT_GT(Vector3::Dot(cp.normal.Normalized(), gjkNormal.Normalized()), 0.95f) << k;
        ++checked;
        DestroyImmediate(cap);
        DestroyImmediate(box);
    }
    EXPECT_EQ(checked, 40);
}

}  // namespace
}  // namespace PhysicsTest
