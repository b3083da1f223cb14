// Casts against spheres, capsules and boxes are answered in closed form: the hits at caps,
// sides and faces, grazing rays, rays starting inside, and scaled or rotated colliders,
// checked against the numbers and against Bullet's own ray test on a random table.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsSystem.h"

namespace PhysicsTest {
namespace {

class ExactRays : public PhysicsFixture {
protected:
    GameObject* Capsule(Vector3 pos, float radius, float height, int axis, Vector3 center = {}) {
        GameObject* go = GameObject::Create("Capsule");
        go->GetTransform().SetPosition(pos);
        auto* c = go->AddComponent<CapsuleCollider>();
        c->SetRadius(radius);
        c->SetHeight(height);
        c->SetDirection(axis);
        c->SetCenter(center);
        return go;
    }
};

TEST_F(ExactRays, CapsuleCapSideAndGrazing) {
    // Upright capsule, radius 0.5, 3 m tall (straight part from y = 0.5 to y = 2.5), bottom at y = 0.
    Capsule({0, 0, 0}, 0.5f, 3.0f, 1, {0, 1.5f, 0});
    struct Case {
        const char* what;
        Vector3 from, to;
        bool hits;
        Vector3 point, normal;
    } cases[] = {
        {"side", {-5, 1.5f, 0}, {5, 1.5f, 0}, true, {-0.5f, 1.5f, 0}, {-1, 0, 0}},
        {"top cap from above", {0, 10, 0}, {0, -10, 0}, true, {0, 3, 0}, {0, 1, 0}},
        {"bottom cap from below", {0, -4, 0}, {0, 4, 0}, true, {0, 0, 0}, {0, -1, 0}},
        {"cap off the axis", {0.3f, 10, 0}, {0.3f, -10, 0}, true, {0.3f, 2.5f + 0.4f, 0}, {0.6f, 0.8f, 0}},
        {"diagonal into the cap", {-5, 7.5f, 0}, {5, -2.5f, 0},
         true, {-0.35355339f, 2.5f + 0.35355339f, 0}, {-0.70710678f, 0.70710678f, 0}},
        {"grazing outside the side", {-5, 1.5f, 0.501f}, {5, 1.5f, 0.501f}, false, {}, {}},
        {"grazing inside the side", {-5, 1.5f, 0.499f}, {5, 1.5f, 0.499f}, true, {-0.0316f, 1.5f, 0.499f}, {}},
        {"grazing past the top cap", {-5, 3.001f, 0}, {5, 3.001f, 0}, false, {}, {}},
        {"starts inside the side", {0.2f, 1.5f, 0}, {5, 1.5f, 0}, false, {}, {}},
        {"starts inside a cap", {0, 2.8f, 0}, {0, 10, 0}, false, {}, {}},
        {"ends short of it", {-5, 1.5f, 0}, {-0.6f, 1.5f, 0}, false, {}, {}},
        {"zero length", {-5, 1.5f, 0}, {-5, 1.5f, 0}, false, {}, {}},
        {"points away", {-5, 1.5f, 0}, {-10, 1.5f, 0}, false, {}, {}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool hits = Physics::Linecast(c.from, c.to, hit);
        EXPECT_EQ(hits, c.hits) << c.what;
        if (!hits || !c.hits) continue;
        EXPECT_TRUE(Near(hit.point, c.point, 1e-3f)) << c.what;
        if (c.normal != Vector3::Zero()) {
            EXPECT_TRUE(Near(hit.normal, c.normal, 1e-3f)) << c.what;
        }
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.from, hit.point), 1e-4f) << c.what;
    }
}

TEST_F(ExactRays, ScaledAndRotatedColliders) {
    // A 2 x 2 x 2 box scaled (2, 1, 3) and turned 90 degrees about y: 6 m along x, 4 m along z.
    GameObject* box = Box("Box", {0, 0, 0}, {2, 2, 2});
    box->GetTransform().SetLocalScale({2, 1, 3});
    box->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    // A sphere of radius 0.5 scaled (1, 3, 2): the largest scale wins, radius 1.5.
    GameObject* ball = GameObject::Create("Ball");
    ball->GetTransform().SetPosition({20, 0, 0});
    ball->GetTransform().SetLocalScale({1, 3, 2});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    // A capsule along local z, rotated to lie along world x, centred 2 m off its origin.
    GameObject* cap = Capsule({40, 0, 0}, 0.5f, 4.0f, 2, {0, 0, 2});
    cap->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    Steps(1);
    struct Case {
        const char* what;
        Vector3 from, to, point, normal;
    } cases[] = {
        {"box along x", {-10, 0, 0}, {10, 0, 0}, {-3, 0, 0}, {-1, 0, 0}},
        {"box along z", {0, 0, -10}, {0, 0, 10}, {0, 0, -2}, {0, 0, -1}},
        {"box from above", {2.5f, 10, 1.5f}, {2.5f, -10, 1.5f}, {2.5f, 1, 1.5f}, {0, 1, 0}},
        {"scaled ball", {20, 0, -10}, {20, 0, 10}, {20, 0, -1.5f}, {0, 0, -1}},
        // The capsule's centre sits at x = 42; its axis runs from x = 40.5 to 43.5 (caps to 44).
        {"rotated capsule end", {60, 0, 0}, {30, 0, 0}, {44, 0, 0}, {1, 0, 0}},
        {"rotated capsule side", {41, 10, 0}, {41, -10, 0}, {41, 0.5f, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Linecast(c.from, c.to, hit)) << c.what;
        EXPECT_TRUE(Near(hit.point, c.point, 1e-3f)) << c.what;
        EXPECT_TRUE(Near(hit.normal, c.normal, 1e-3f)) << c.what;
    }
    // The capsule's object keeps its own position although its body sits at the centre.
    EXPECT_TRUE(Near(cap->GetTransform().Position(), {40, 0, 0}, 1e-5f));
    EXPECT_FALSE(Physics::Linecast({39.4f, 10, 0}, {39.4f, -10, 0})) << "behind the capsule's origin";
}

// Signed distance from p to the body's shape by Bullet's own geometry: GJK for spheres and
// capsules (a point core plus a margin, so exact), the box's half extents for boxes.
float BulletSurfaceDistance(const btCollisionObject& o, Vector3 p) {
    const btVector3 local = o.getWorldTransform().invXform(btVector3(p.x, p.y, p.z));
    const btCollisionShape& shape = *o.getCollisionShape();
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        const btVector3 q(std::fabs(local.x()) - h.x(), std::fabs(local.y()) - h.y(), std::fabs(local.z()) - h.z());
        const btVector3 outside(std::max(q.x(), 0.0f), std::max(q.y(), 0.0f), std::max(q.z(), 0.0f));
        return outside.length() + std::min(std::max({q.x(), q.y(), q.z()}), 0.0f);
    }
    btSphereShape point(0.0f);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&point, static_cast<const btConvexShape*>(&shape), &simplex, &epa);
    btGjkPairDetector::ClosestPointInput in;
    in.m_transformA.setIdentity();
    in.m_transformA.setOrigin(local);
    in.m_transformB.setIdentity();
    btPointCollector out;
    gjk.getClosestPoints(in, out, nullptr);
    return out.m_hasResult ? out.m_distance : 1e9f;
}

// Random colliders and rays, against Bullet: the same hits and misses as its ray test (a
// grazing ray may fall either way), and every hit point on the shape's surface within 1e-4
// by Bullet's geometry. Bullet's iterative cast stops short of the surface by up to a few
// centimetres, never beyond it; the exact answer is where that cast converges.
TEST_F(ExactRays, AgreesWithBulletOnARandomTable) {
    std::mt19937 rng(7);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    PhysicsSystem* sys = PhysicsSystem::Get();
    ASSERT_NE(sys, nullptr);
    int compared = 0, hitsCompared = 0;
    for (int shape = 0; shape < 90; ++shape) {
        GameObject* go = GameObject::Create("Shape");
        go->GetTransform().SetPosition({uni(-3, 3), uni(-3, 3), uni(-3, 3)});
        go->GetTransform().SetRotation(Quaternion::Euler(uni(0, 360), uni(0, 360), uni(0, 360)));
        go->GetTransform().SetLocalScale({uni(0.5f, 2), uni(0.5f, 2), uni(0.5f, 2)});
        const Vector3 center{uni(-1, 1), uni(-1, 1), uni(-1, 1)};
        switch (shape % 3) {
            case 0: {
                auto* c = go->AddComponent<BoxCollider>();
                c->SetSize({uni(0.2f, 3), uni(0.2f, 3), uni(0.2f, 3)});
                c->SetCenter(center);
                break;
            }
            case 1: {
                auto* c = go->AddComponent<SphereCollider>();
                c->SetRadius(uni(0.2f, 1.5f));
                c->SetCenter(center);
                break;
            }
            default: {
                auto* c = go->AddComponent<CapsuleCollider>();
                c->SetRadius(uni(0.2f, 1));
                c->SetHeight(uni(0.5f, 4));
                c->SetDirection(shape % 3 == 2 ? (shape / 3) % 3 : 1);
                c->SetCenter(center);
                break;
            }
        }
        Steps(1);
        btCollisionWorld& bullet = sys->World().Bullet();
        ASSERT_EQ(bullet.getNumCollisionObjects(), 1);
        const btCollisionObject& body = *bullet.getCollisionObjectArray()[0];
        for (int ray = 0; ray < 40; ++ray) {
            const Vector3 from{uni(-10, 10), uni(-10, 10), uni(-10, 10)};
            const Vector3 aim{uni(-4, 4), uni(-4, 4), uni(-4, 4)};
            const Vector3 to = from + (aim - from) * uni(0.3f, 2.0f);
            RaycastHit ours;
            const bool oursHit = Physics::Linecast(from, to, ours);
            btCollisionWorld::ClosestRayResultCallback theirs(btVector3(from.x, from.y, from.z),
                                                              btVector3(to.x, to.y, to.z));
            bullet.rayTest(theirs.m_rayFromWorld, theirs.m_rayToWorld, theirs);
            ++compared;
            const Vector3 dir = (to - from).Normalized();
            if (oursHit != theirs.hasHit()) {
                const Vector3 n = oursHit ? ours.normal
                                          : Vector3{theirs.m_hitNormalWorld.x(), theirs.m_hitNormalWorld.y(),
                                                    theirs.m_hitNormalWorld.z()}.Normalized();
                EXPECT_LT(std::fabs(Vector3::Dot(n, dir)), 0.05f) << "not grazing: shape " << shape << " ray " << ray;
                continue;
            }
            if (!oursHit) continue;
            ++hitsCompared;
            EXPECT_LT(std::fabs(BulletSurfaceDistance(body, ours.point)), 1e-4f) << "shape " << shape << " ray " << ray;
            EXPECT_NEAR(ours.distance, Vector3::Distance(from, ours.point), 1e-4f);
            const float bulletDistance = theirs.m_closestHitFraction * Vector3::Distance(from, to);
            EXPECT_GE(ours.distance, bulletDistance - 1e-4f) << "shape " << shape << " ray " << ray;
            EXPECT_LE(ours.distance, bulletDistance + 0.05f) << "shape " << shape << " ray " << ray;
            EXPECT_GT(Vector3::Dot(ours.normal, dir), -1.0001f);
            EXPECT_LT(Vector3::Dot(ours.normal, dir), 0.0f) << "the normal faces the ray";
        }
        DestroyImmediate(go);
    }
    EXPECT_EQ(compared, 3600);
    EXPECT_GT(hitsCompared, 200) << "the table should hit often";
}

}  // namespace
}  // namespace PhysicsTest
