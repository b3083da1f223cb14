// Ray and line casts: first hit, masks, triggers, disabled colliders, bad input.

#include <cmath>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"

namespace PhysicsTest {
namespace {

class Queries : public PhysicsFixture {};

TEST_F(Queries, LinecastThroughWallReturnsNearFace) {
    GameObject* wall = Box("Wall", {0, 1, 10}, {4, 2, 1});  // near face at z = 9.5
    // The projectile's own collider surrounds the cast's start and must not count.
    GameObject* shot = Ball("Shot", {0, 1, 0}, 0.1f, true);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Linecast(shot->GetTransform().Position(), {0, 1, 20}, hit, LayerMask::GetMask("Default", "Entity")));
    EXPECT_EQ(hit.collider, wall->GetComponent<BoxCollider>());
    EXPECT_TRUE(Near(hit.point, {0, 1, 9.5f}));
    // The normal points out of the face that was hit, so it opposes a cast along +z.
    EXPECT_TRUE(Near(hit.normal, {0, 0, -1}));
    // Distance is measured from the start of the cast, z = 0, to the near face at 10 - 0.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_EQ(hit.transform, &wall->GetTransform());
    EXPECT_EQ(hit.rigidbody, nullptr);

    struct Case {
        const char* what;
        Vector3 from, to;
        bool hits;
    } cases[] = {
        {"ends before the wall", {0, 1, 0}, {0, 1, 9.4f}, false},
        {"passes beside it", {3, 1, 0}, {3, 1, 20}, false},
        {"from the far side", {0, 1, 20}, {0, 1, 0}, true},
        {"starts inside the wall", {0, 1, 10}, {0, 1, 20}, false},
    };
    // The wall spans x from -2 to 2 and z from 9.5 to 10.5. The cast to 9.4 stops 0.1 short, the
    // one at x = 3 passes 1 m beside it, and the one that starts at z = 10 leaves through the far
    // face without a hit, since a collider around the start does not count.
    for (const Case& c : cases) EXPECT_EQ(Physics::Linecast(c.from, c.to), c.hits) << c.what;
    ASSERT_TRUE(Physics::Linecast({0, 1, 20}, {0, 1, 0}, hit));
    // Coming from z = 20 the first face met is the far one, 10 + 0.5.
    EXPECT_TRUE(Near(hit.point, {0, 1, 10.5f}));
}

TEST_F(Queries, EqualCollidersStayIndependent) {
    // Equal sizes share Bullet's shape; changing or removing one must leave the others.
    GameObject* a = Box("A", {0, 0, 10}, {2, 2, 2});
    GameObject* b = Box("B", {5, 0, 10}, {2, 2, 2});
    GameObject* c = Box("C", {10, 0, 10}, {2, 2, 2});
    a->GetComponent<BoxCollider>()->SetSize({2, 2, 6});  // near face 9 -> 7
    c->GetTransform().SetLocalScale({1, 1, 3});
    DestroyImmediate(b);
    // D gets the size that A, B and C began with, after A was resized, C scaled and B destroyed.
    // It must get an unchanged 2 m cube whatever became of the earlier users of that shape.
    GameObject* d = Box("D", {-5, 0, 10}, {2, 2, 2});
    Steps(1);
    struct Case {
        float x, nearFace;
    } cases[] = {{0, 7}, {5, -1}, {10, 7}, {-5, 9}};
    // Near faces follow from centre 10 minus half the depth: A has depth 6, giving 7; C has size 2
    // times scale 3, also giving 7; D keeps depth 2, giving 9. For B, -1 marks a ray that must
    // miss, because B was destroyed.
    for (const Case& k : cases) {
        RaycastHit hit;
        const bool hits = Physics::Raycast({k.x, 0, 0}, {0, 0, 1}, hit);
        EXPECT_EQ(hits, k.nearFace >= 0) << k.x;
        if (hits) {
            EXPECT_NEAR(hit.point.z, k.nearFace, 1e-3f) << k.x;
        }
    }
    // A returns to the same size as D. The hits must still name A at x = 0 and D at x = -5, so
    // equal shapes must not blur which collider was hit.
    a->GetComponent<BoxCollider>()->SetSize({2, 2, 2});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-3f);
    EXPECT_EQ(&hit.collider->GetGameObject(), a);
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), d);
}

TEST_F(Queries, RaycastHonoursDistanceAndMisses) {
    Box("Wall", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 5}, hit));  // direction need not be unit
    // The direction has length 5, yet the distance comes back as 9 world units (10 - 1). Counted
    // in lengths of the direction it would be 1.8.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    // The face is 9 away, so a limit of 8 stops before it and the limit of 9.5 below reaches it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 8.0f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 9.5f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}));
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
}

TEST_F(Queries, MaskWithoutEntityPassesThroughEntity) {
    GameObject* wall = Box("Wall", {0, 0, 10}, {4, 4, 1});
    // The enemy's near face is at z = 4.5, well in front of the wall's at 9.5. A cast that reports
    // the wall must therefore have passed through the enemy.
    GameObject* enemy = Box("Enemy", {0, 0, 5}, {1, 1, 1}, LayerMask::NameToLayer("Entity"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, LayerMask::GetMask("Default")));
    EXPECT_EQ(&hit.collider->GetGameObject(), wall);
    // With both layers in the mask the nearest collider wins, even though the wall was created
    // first.
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, LayerMask::GetMask("Default", "Entity")));
    EXPECT_EQ(&hit.collider->GetGameObject(), enemy);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, LayerMask::GetMask("UI")));
    // Layer changes at run time reach the casts after the next step.
    enemy->SetLayer(LayerMask::kDefault);
    Steps(1);
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, LayerMask::GetMask("Default")));
    EXPECT_EQ(&hit.collider->GetGameObject(), enemy);
}

TEST_F(Queries, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Entity"), 8);
    // A mask has one bit per layer, at the position of the layer's number: bits 0 and 8 together
    // give 257.
    EXPECT_EQ(LayerMask::GetMask("Default", "Entity"), (1u << 0) | (1u << 8));
    EXPECT_EQ(LayerMask::LayerToName(8), "Entity");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    Log::Capture capture;
    // An unknown name adds no bit and logs one error, while the known names beside it still count,
    // so the mask here is just bit 0.
    EXPECT_EQ(LayerMask::GetMask("Default", "NoSuchLayer"), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("NoSuchLayer"));
}

// The trigger's near face is at z = 4 and the solid wall's at z = 9, so the name of the hit object
// tells whether triggers were considered. The project-wide setting decides when a cast says
// nothing, and an explicit argument overrides it in both directions: Collide while the setting is
// off, Ignore while it is on.
TEST_F(Queries, TriggersAreHitOnlyWhenAsked) {
    Box("Zone", {0, 0, 5}, {2, 2, 2}, 0, true);
    Box("Wall", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Wall");
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::kAllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Zone");
    Physics::SetQueriesHitTriggers(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Zone");
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Wall");
}

// There is no Steps call between a change and the cast after it: enabling, activating and
// destroying must show in queries at once. The successful casts in between prove that a miss comes
// from the change and not from the geometry.
TEST_F(Queries, DisabledOrInactiveCollidersAreNotHit) {
    GameObject* wall = Box("Wall", {0, 0, 10}, {2, 2, 2});
    auto* c = wall->GetComponent<BoxCollider>();
    c->SetEnabled(false);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}));
    c->SetEnabled(true);
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}));
    wall->SetActive(false);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}));
    wall->SetActive(true);
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}));
    DestroyImmediate(wall);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}));
}

TEST_F(Queries, MovedTransformMovesCollider) {
    GameObject* wall = Box("Wall", {0, 0, 10}, {2, 2, 2});
    wall->GetTransform().SetPosition({0, 0, 20});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The centre moved to z = 20 and the cube is 2 deep, so the near face is at 19. A collider
    // left at its old place would give 9.
    EXPECT_NEAR(hit.distance, 19.0f, 1e-3f);
    // A parent's move carries a child's collider along; SyncTransforms applies it at once.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = Box("Child", {5, 0, 0}, {1, 1, 1});
    // The parent still stands at the origin here, so the child's world position stays (5, 0, 0).
    // Only the move that follows lifts it.
    child->GetTransform().SetParent(&parent->GetTransform());
    parent->GetTransform().SetPosition({0, 3, 0});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
    // The child's centre is now at y = 3 and it is 1 m tall, so a ray coming down from y = 10
    // meets its top at 3.5.
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
}

// The wall spans z from -1 to 1, so a plain ray from z = -5 along +z would hit it after 4 m. The
// last cast is that ray with an unlimited distance and does hit, which shows that the wall is
// there to be found while the bad input is refused.
TEST_F(Queries, BadCastsHitNothing) {
    Box("Wall", {0, 0, 0}, {2, 2, 2});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({0, 0, -5}, {0, 0, -5}, hit));    // zero length
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 0}, hit));      // zero direction
    // 1e-7 is not zero, but it counts as too short to give a direction.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1e-7f}, hit));  // tiny direction
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 0.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, -3.0f));
    EXPECT_FALSE(Physics::Raycast({nan, 0, -5}, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {nan, 0, 1}, hit));
    EXPECT_FALSE(Physics::Linecast({0, 0, -5}, {0, inf, 5}, hit));
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, inf));  // infinite is fine
}

}  // namespace
}  // namespace PhysicsTest
