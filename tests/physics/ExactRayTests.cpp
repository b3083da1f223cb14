// Casts against spheres, capsules and boxes are answered in closed form: the hits at caps,
// sides and faces, grazing rays, rays starting inside, and scaled or rotated colliders,
// checked against the numbers and against Bullet's own ray test on a random table.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "PhysicsFixture.h"
#include "engine/math/Random.h"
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
        {"diagonal into the cap",
         {-5, 7.5f, 0},
         {5, -2.5f, 0},
         true,
         {-0.35355339f, 2.5f + 0.35355339f, 0},
         {-0.70710678f, 0.70710678f, 0}},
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

// Signed distance from p to the body's shape, in double from Bullet's own transform and
// shape numbers (negative inside).
double ExactSignedDistance(const btCollisionObject& o, const double p[3]) {
    const btTransform& t = o.getWorldTransform();
    const btMatrix3x3& r = t.getBasis();
    double d[3], local[3];
    for (int i = 0; i < 3; ++i) d[i] = p[i] - static_cast<double>(t.getOrigin()[i]);
    for (int i = 0; i < 3; ++i) {
        local[i] = 0.0;
        for (int k = 0; k < 3; ++k) local[i] += static_cast<double>(r[k][i]) * d[k];
    }
    const btCollisionShape& shape = *o.getCollisionShape();
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        double outside = 0.0, inside = -1e300;
        for (int i = 0; i < 3; ++i) {
            const double q = std::fabs(local[i]) - static_cast<double>(h[i]);
            outside += q > 0.0 ? q * q : 0.0;
            inside = std::max(inside, q);
        }
        return std::sqrt(outside) + std::min(inside, 0.0);
    }
    double radius = 0.0, halfHeight = 0.0;
    int axis = 1;
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& c = static_cast<const btCapsuleShape&>(shape);
        radius = c.getRadius();
        halfHeight = c.getHalfHeight();
        axis = c.getUpAxis();
    } else {
        radius = static_cast<const btSphereShape&>(shape).getRadius();
    }
    local[axis] -= std::clamp(local[axis], -halfHeight, halfHeight);
    return std::sqrt(local[0] * local[0] + local[1] * local[1] + local[2] * local[2]) - radius;
}

// The least signed distance to the shape along the segment: how far it passes outside, or
// (negative) how deep it cuts in. The distance is convex along a line, so a ternary search
// finds its minimum.
double ClosestApproach(const btCollisionObject& o, Vector3 from, Vector3 to) {
    const double a[3] = {from.x, from.y, from.z};
    const double b[3] = {to.x, to.y, to.z};
    auto at = [&](double t) {
        const double p[3] = {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
        return ExactSignedDistance(o, p);
    };
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < 200; ++i) {
        const double m1 = lo + (hi - lo) / 3.0, m2 = hi - (hi - lo) / 3.0;
        if (at(m1) < at(m2))
            hi = m2;
        else
            lo = m1;
    }
    return std::min({at(0.0), at(1.0), at(0.5 * (lo + hi))});
}

// Our cast against Bullet's ray test on the one body in the world: the same hits and misses,
// and every hit point on the shape's surface within 1e-4 by Bullet's geometry. Bullet's
// iterative cast stops short of the surface (its point lies up to a few centimetres outside,
// never inside); the exact answer is where that cast converges. Bullet also reports hits on
// rays passing outside a box near an edge or a face's plane (by up to about 1 % of the
// ray's length, its own hit point then off its own surface), so where the two disagree the
// shape's geometry in double decides: the ray may cut in or pass outside by no more than
// 1e-3 of its length against our answer, and a hit only Bullet reports must lie off Bullet's
// own surface.
void CompareWithBullet(btCollisionWorld& bullet, Vector3 from, Vector3 to, const std::string& what, int& hitsCompared) {
    ASSERT_EQ(bullet.getNumCollisionObjects(), 1);
    const btCollisionObject& body = *bullet.getCollisionObjectArray()[0];
    RaycastHit ours;
    const bool oursHit = Physics::Linecast(from, to, ours);
    btCollisionWorld::ClosestRayResultCallback theirs(btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z));
    bullet.rayTest(theirs.m_rayFromWorld, theirs.m_rayToWorld, theirs);
    const Vector3 theirPoint{theirs.m_hitPointWorld.x(), theirs.m_hitPointWorld.y(), theirs.m_hitPointWorld.z()};
    if (oursHit != theirs.hasHit()) {
        const double approach = ClosestApproach(body, from, to);
        const double tolerance = 1e-3 * static_cast<double>(Vector3::Distance(from, to));
        if (oursHit) {
            EXPECT_LT(approach, tolerance) << what << ": only ours hits, and the ray passes outside";
        } else {
            EXPECT_GT(approach, -tolerance) << what << ": only Bullet's hits, and the ray cuts into the shape";
            if (approach < tolerance) return;  // grazing: either answer
            EXPECT_GT(BulletSurfaceDistance(body, theirPoint), 1e-4f) << what << ": Bullet's hit is on its surface";
        }
        return;
    }
    if (!oursHit) return;
    ++hitsCompared;
    const Vector3 dir = (to - from).Normalized();
    EXPECT_LT(std::fabs(BulletSurfaceDistance(body, ours.point)), 1e-4f) << what;
    EXPECT_NEAR(ours.distance, Vector3::Distance(from, ours.point), 1e-4f) << what;
    const float bulletDistance = theirs.m_closestHitFraction * Vector3::Distance(from, to);
    EXPECT_GE(ours.distance, bulletDistance - 1e-4f) << what;
    // How far short Bullet stops, measured off the surface (along a glancing ray it is longer).
    EXPECT_LE((ours.distance - bulletDistance) * std::fabs(Vector3::Dot(ours.normal, dir)), 0.05f) << what;
    EXPECT_LT(BulletSurfaceDistance(body, theirPoint), 0.05f) << what;
    EXPECT_GT(Vector3::Dot(ours.normal, dir), -1.0001f) << what;
    EXPECT_LT(Vector3::Dot(ours.normal, dir), 0.0f) << what << ": the normal faces the ray";
}

// Random colliders and rays, drawn with the engine's own generator so every platform's
// standard library meets the same table.
TEST_F(ExactRays, AgreesWithBulletOnARandomTable) {
    Random::InitState(7);
    auto uni = [](float a, float b) { return Random::Range(a, b); };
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
        for (int ray = 0; ray < 40; ++ray) {
            const Vector3 from{uni(-10, 10), uni(-10, 10), uni(-10, 10)};
            const Vector3 aim{uni(-4, 4), uni(-4, 4), uni(-4, 4)};
            const Vector3 to = from + (aim - from) * uni(0.3f, 2.0f);
            CompareWithBullet(sys->World().Bullet(), from, to,
                              "shape " + std::to_string(shape) + " ray " + std::to_string(ray), hitsCompared);
            ++compared;
        }
        DestroyImmediate(go);
    }
    EXPECT_EQ(compared, 3600);
    EXPECT_GT(hitsCompared, 200) << "the table should hit often";
}

// Rotated, scaled boxes where Bullet's ray test reports a hit on a ray that passes outside:
// one glancing past a face 15 mm out, one passing an edge 2 mm out.
TEST_F(ExactRays, AgreesWithBulletJustOutsideABox) {
    struct Case {
        const char* what;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale, center, size, from, to;
    } cases[] = {
        {"glancing past a face",
         {-2.17508006f, -2.32454443f, 2.81702995f},
         {0.550570965f, 0.478485942f, -0.461101562f, 0.505280316f},
         {0.611526966f, 1.32594776f, 1.04843092f},
         {0.594274879f, -0.70846355f, 0.376510382f},
         {2.6728375f, 2.69813585f, 1.29636109f},
         {-2.38299465f, -2.60546398f, 1.51490021f},
         {1.72370863f, 2.42661905f, 2.73589683f}},
        {"past an edge",
         {-0.659282207f, -2.64116549f, -1.11358619f},
         {-0.888345182f, 0.296941817f, -0.131752908f, 0.324514389f},
         {0.602341831f, 0.785886765f, 0.873452902f},
         {-0.929417372f, -0.367270529f, -0.327611446f},
         {1.8881495f, 0.525624335f, 2.20379996f},
         {-4.47573376f, -8.11867237f, 0.339323044f},
         {1.07721233f, 1.23954487f, -2.57408786f}},
    };
    PhysicsSystem* sys = PhysicsSystem::Get();
    ASSERT_NE(sys, nullptr);
    int hitsCompared = 0;
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Box");
        go->GetTransform().SetPosition(c.position);
        go->GetTransform().SetRotation(c.rotation);
        go->GetTransform().SetLocalScale(c.scale);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(c.size);
        box->SetCenter(c.center);
        Steps(1);
        CompareWithBullet(sys->World().Bullet(), c.from, c.to, c.what, hitsCompared);
        DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace PhysicsTest
