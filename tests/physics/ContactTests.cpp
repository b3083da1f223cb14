// Collision and trigger notifications after each step.

#include <btBulletDynamicsCommon.h>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsSystem.h"

namespace PhysicsTest {
namespace {

// Moves bodies into walls, zones and each other and counts the enters, stays and exits their
// Recorders collect. Most cases follow one pattern: place objects, add listeners, run a known
// number of steps, then compare the counters. When a listener is added matters, since it decides
// whether some pairs exist at all and whether a touch counts as new. Loops over several cases
// destroy their objects at the end of each pass so that leftovers cannot add events to the next.
class Contacts : public PhysicsFixture {
protected:
    // A mover that walks its rigid body +z by `speed` per second in every step.
    class Walker : public ComponentT<Walker> {
    public:
        float speed = 5.0f;
        void FixedUpdate() override {
            auto* rb = GetComponent<Rigidbody>();
            // The target is built from the body's current position, not from a running total, so a
            // body that is held up simply asks for the next 0.1 from where it stands.
            rb->MovePosition(rb->Position() + Vector3{0, 0, speed * 0.02f});
        }
    };
};

TEST_F(Contacts, BodyMovedIntoStaticBoxEntersOnceOnBoth) {
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        GameObject* box = Box("Box", {0, 0, 5}, {2, 2, 2});  // near face z = 4
        GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, kinematic);
        ball->AddComponent<Walker>();
        auto* rBall = ball->AddComponent<Recorder>();
        auto* rBox = box->AddComponent<Recorder>();
        Steps(60);  // reaches the box after ~35 steps, then keeps pushing
        EXPECT_EQ(rBall->collisionEnters, 1);
        EXPECT_EQ(rBox->collisionEnters, 1);
        // Both recorders expect the same normal, pointing from the box toward the ball, although
        // one of them sits on the box. The box has no Rigidbody; compare the test with two bodies,
        // where each side gets its own direction.
        for (Recorder* r : {rBall, rBox}) {
            ASSERT_FALSE(r->lastCollision.contacts.empty());
            EXPECT_TRUE(Near(r->lastCollision.contacts[0].normal, {0, 0, -1}, 1e-2f));
            EXPECT_NEAR(r->lastCollision.contacts[0].point.z, 4.0f, 0.05f);
        }
        EXPECT_EQ(rBall->lastCollision.collider, box->GetComponent<BoxCollider>());
        // The box is a bare collider, so the ball is told which collider it hit but gets no body.
        EXPECT_EQ(rBall->lastCollision.rigidbody, nullptr);
        EXPECT_EQ(rBox->lastCollision.gameObject, ball);
        EXPECT_EQ(rBox->lastCollision.rigidbody, ball->GetComponent<Rigidbody>());
        DestroyImmediate(box);
        DestroyImmediate(ball);
    }
}

// Pairs without a dynamic body can only report; Bullet makes them only while one side
// listens (or is a trigger). A listener added later brings the pair (and its enter) back.
TEST_F(Contacts, UnheardPairsWithoutADynamicBodyAreNotMade) {
    // A, B and the wall all overlap one another, so three pairs are possible. None is dynamic and
    // none has a listener yet, hence the zero below.
    GameObject* a = Ball("A", {0, 0, 0}, 0.5f, true);
    GameObject* b = Ball("B", {0, 0, 0.5f}, 0.5f, true);
    Box("Wall", {0, 0, 0}, {3, 3, 3});
    Steps(2);
    EXPECT_EQ(PhysicsSystem::Current()->World().Bullet().getPairCache()->getNumOverlappingPairs(), 0);
    auto* rb = b->AddComponent<Recorder>();
    Steps(1);
    EXPECT_EQ(rb->collisionEnters, 2) << "the other ball and the wall";
    auto* ra = a->AddComponent<Recorder>();
    Steps(1);
    // The pair with B stayed (B listened all along); the one with the wall is new.
    ASSERT_EQ(ra->collisionEnters, 1);
    EXPECT_EQ(ra->log.back(), "collision:Wall");
    EXPECT_EQ(rb->collisionEnters, 2);
    // Listeners gone again (destroyed): the pairs go quietly.
    DestroyImmediate(ra);
    DestroyImmediate(rb);
    Steps(1);
    // With both recorders gone the scene is back to its starting state, and the pair cache must be
    // too.
    EXPECT_EQ(PhysicsSystem::Current()->World().Bullet().getPairCache()->getNumOverlappingPairs(), 0);
    // A dynamic body pairs regardless: it has to be pushed.
    GameObject* c = Ball("C", {0, 0, 1.2f}, 0.5f, false);
    // C spans z = 0.7 to 1.7 and so reaches into both B and the wall. No listener exists at this
    // point.
    Steps(1);
    EXPECT_GT(PhysicsSystem::Current()->World().Bullet().getPairCache()->getNumOverlappingPairs(), 0);
    DestroyImmediate(c);
}

// Dynamic bodies touch whether anyone listens or not; the touches nobody hears make no
// events, and a listener that comes later gets the enter of a contact already there.
TEST_F(Contacts, TouchesNobodyHearsMakeNoEventsUntilSomeoneListens) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // A ball leaning on a wall's foot: it stays pressed against it.
    GameObject* a = Ball("A", {0, 0.5f, 0}, 0.5f, false, true);
    GameObject* b = Ball("B", {0.99f, 0.5f, 0}, 0.5f, false, true);
    GameObject* push = GameObject::Create("Push");
    // The body must be set before the first step, since FixedUpdate uses the pointer unchecked.
    // The force is added anew in each fixed update to keep the pressure up.
    struct Shove : ComponentT<Shove> {
        Rigidbody* body = nullptr;
        void FixedUpdate() override { body->AddForce({20, 0, 0}); }
    };
    Box("Wall", {2.0f, 0.5f, 0}, {1, 1, 1});
    push->AddComponent<Shove>()->body = a->GetComponent<Rigidbody>();
    const PhysicsWorld& world = PhysicsSystem::Current()->World();
    for (int i = 0; i < 5; ++i) {
        Steps(1);
        // The world's own event list is read, not a recorder, because adding a recorder would
        // create the very listener this part has to do without.
        EXPECT_TRUE(world.Events().empty()) << "step " << i;
    }
    auto* rb = b->AddComponent<Recorder>();
    Steps(1);
    EXPECT_EQ(rb->collisionEnters, 3) << "the floor, the wall and the other ball";
    Steps(3);
    EXPECT_EQ(rb->collisionEnters, 3) << "a touch that goes on is entered once";
    auto* ra = a->AddComponent<Recorder>();
    Steps(1);
    // A does not reach the wall, as B stands between them, so its touches are B and the floor.
    ASSERT_EQ(ra->collisionEnters, 1) << "B heard the pair all along: only the floor is new to A";
    EXPECT_EQ(ra->log.back(), "collision:Floor");
}

TEST_F(Contacts, TwoBodiesSeeNormalsAwayFromEachOther) {
    GameObject* a = Ball("A", {0, 0, 0}, 0.5f, true);
    GameObject* b = Ball("B", {0, 0, 3}, 0.5f, false);
    a->AddComponent<Walker>();
    auto* ra = a->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    // The surfaces start 2 apart and A covers 0.1 a step, so they meet after about 20 steps; the
    // rest gives the push time to show.
    Steps(30);
    ASSERT_EQ(ra->collisionEnters, 1);
    ASSERT_EQ(rb->collisionEnters, 1);
    // Each normal points from the other body toward the one being told: -z for A, which comes from
    // behind, and +z for B ahead of it.
    EXPECT_LT(ra->lastCollision.contacts[0].normal.z, -0.9f);
    EXPECT_GT(rb->lastCollision.contacts[0].normal.z, 0.9f);
    // The kinematic walker pushed the dynamic ball on.
    EXPECT_GT(b->GetTransform().Position().z, 3.0f);
}

TEST_F(Contacts, TriggerEnterStayExit) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto* rz = zone->AddComponent<Recorder>();
    GameObject* ball = Ball("Ball", {0, 0, -3}, 0.25f, true);
    auto* rb = ball->AddComponent<Recorder>();
    Steps(3);
    EXPECT_EQ(rz->triggerEnters, 0);
    // One move takes the ball from well outside to the middle of the zone, so the step of the
    // enter is known exactly.
    ball->GetComponent<Rigidbody>()->MovePosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(rz->triggerEnters, 1);
    EXPECT_EQ(rb->triggerEnters, 1);
    // The step that raises the enter does not raise a stay as well; stays begin with the following
    // step.
    EXPECT_EQ(rz->triggerStays, 0);
    Steps(5);
    EXPECT_EQ(rz->triggerEnters, 1);
    EXPECT_EQ(rz->triggerStays, 5);
    EXPECT_EQ(rb->triggerStays, 5);
    ball->GetComponent<Rigidbody>()->MovePosition({0, 0, 5});
    Steps(3);
    EXPECT_EQ(rz->triggerExits, 1);
    EXPECT_EQ(rb->triggerExits, 1);
    // The step in which the ball leaves raises the exit in place of a stay, so the count remains
    // at 5.
    EXPECT_EQ(rz->triggerStays, 5);
    EXPECT_EQ(rz->log.front(), "enter:Ball");
    EXPECT_EQ(rz->log.back(), "exit:Ball");
    EXPECT_EQ(rz->collisionEnters, 0);  // triggers never collide
}

TEST_F(Contacts, TriggerExitWhenOtherSideGoesAway) {
    struct Case {
        const char* what;
        // Ends the overlap in a different way for each case, always between steps. With the body
        // removed, the ball is a plain static collider, and two of those do not pair.
        std::function<void(GameObject* zone, GameObject* ball)> end;
        int staysBefore;  // Destroy waits for the end of the next frame, one step later
    } cases[] = {
        {"ball destroyed", [](GameObject*, GameObject* b) { Destroy(b); }, 2},
        {"ball destroyed at once", [](GameObject*, GameObject* b) { DestroyImmediate(b); }, 1},
        {"ball deactivated", [](GameObject*, GameObject* b) { b->SetActive(false); }, 1},
        {"ball's collider disabled",
         [](GameObject*, GameObject* b) { b->GetComponent<SphereCollider>()->SetEnabled(false); }, 1},
        {"ball's body removed", [](GameObject*, GameObject* b) { DestroyImmediate(b->GetComponent<Rigidbody>()); }, 1},
        {"zone's collider disabled",
         [](GameObject* z, GameObject*) { z->GetComponent<BoxCollider>()->SetEnabled(false); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
        auto* rz = zone->AddComponent<Recorder>();
        GameObject* ball = Ball("Ball", {0, 0, 0}, 0.25f, true);
        // Some cases destroy the ball and others leave it. The reference turns empty once the
        // object is gone, so the cleanup below can tell which happened without touching freed
        // memory.
        Ref<GameObject> ballRef(ball);
        // The first step gives the enter and the second one stay, which is why most cases expect a
        // count of 1.
        Steps(2);
        ASSERT_EQ(rz->triggerEnters, 1);
        c.end(zone, ball);
        Steps(3);
        EXPECT_EQ(rz->triggerExits, 1);
        EXPECT_EQ(rz->triggerEnters, 1);
        // Checks that the exit came in the very next step with no stay in between, apart from the
        // delayed Destroy.
        EXPECT_EQ(rz->triggerStays, c.staysBefore);
        DestroyImmediate(zone);
        if (GameObject* left = ballRef.Get()) DestroyImmediate(left);
        Steps(1);
    }
}

TEST_F(Contacts, CrowdsReportEachPairToItsOwnObjects) {
    // Enough bodies to span several storage chunks, on slots freed by earlier objects
    // (reused slots get new generations), each walker with its own wall and zone.
    std::vector<GameObject*> junk;
    for (int i = 0; i < 300; ++i) junk.push_back(Box("Junk", {i * 3.0f, 50, 0}, {1, 1, 1}));
    // The step makes sure the junk has been through the simulation before its slots are released.
    Steps(1);
    for (GameObject* g : junk) DestroyImmediate(g);
    constexpr int kCount = 700;
    struct Lane {
        GameObject* wall;
        Recorder *walker, *zone;
    };
    std::vector<Lane> lanes;
    for (int i = 0; i < kCount; ++i) {
        // Lanes are 3 apart and the widest object is 2, which leaves a gap of 1. An event from
        // another lane can therefore only come from mixed-up bookkeeping, not from a real touch.
        const float x = i * 3.0f;
        Lane lane;
        lane.wall = Box("Wall", {x, 0, 5}, {2, 2, 2});
        lane.zone = Box("Zone", {x, 0, 2}, {2, 2, 1}, 0, true)->AddComponent<Recorder>();
        // Even lanes get a kinematic ball and odd lanes a dynamic one, so both kinds are mixed in
        // the same step.
        GameObject* ball = Ball("Ball", {x, 0, 0}, 0.4f, i % 2 == 0);
        ball->AddComponent<Walker>();
        lane.walker = ball->AddComponent<Recorder>();
        lanes.push_back(lane);
    }
    Steps(45);  // through the zone by step ~30, at the wall by ~36
    int wrong = 0;
    for (const Lane& lane : lanes) {
        // The order of the conditions matters: the log's front is read only after the zone is
        // known to have had an enter, so the log cannot be empty there. Bad lanes are counted,
        // giving one failure instead of hundreds.
        const bool ok = lane.walker->collisionEnters == 1 && lane.walker->lastCollision.gameObject == lane.wall &&
                        lane.walker->triggerEnters == 1 && lane.walker->triggerExits == 1 &&
                        lane.zone->triggerEnters == 1 && lane.zone->triggerExits == 1 &&
                        lane.zone->log.front() == "enter:Ball" && lane.zone->triggerStays > 0;
        wrong += ok ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(Contacts, DisabledColliderRaisesNothing) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto* rz = zone->AddComponent<Recorder>();
    GameObject* wall = Box("Wall", {0, 0, 3}, {2, 2, 1});
    auto* rw = wall->AddComponent<Recorder>();
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.25f, true);
    // Disabled before the first step, so no overlap has ever been recorded and not even an exit is
    // due.
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    auto* rb = ball->AddComponent<Recorder>();
    ball->AddComponent<Walker>();
    Steps(40);  // through the zone and into the wall
    // The logs are checked on all three objects, so a notification sent to just one side would
    // show as well.
    EXPECT_EQ(rz->log.size(), 0u);
    EXPECT_EQ(rw->log.size(), 0u);
    EXPECT_EQ(rb->log.size(), 0u);
}

TEST_F(Contacts, LayerMatrixSuppressesPairs) {
    const int entity = LayerMask::NameToLayer("Entity");
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, entity, true);
    auto* rz = zone->AddComponent<Recorder>();
    Physics::IgnoreLayerCollision(entity, LayerMask::kDefault);
    // Set in one order and read in the other: the matrix has to be symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::kDefault, entity));
    Ball("Ball", {0, 0, 0}, 0.25f, true);
    Steps(3);
    EXPECT_EQ(rz->triggerEnters, 0);
    // Nothing moves between the two halves. The pair was filtered out while the ball sat in the
    // zone, so lifting the rule must make the world look again at objects at rest.
    Physics::IgnoreLayerCollision(entity, LayerMask::kDefault, false);
    Steps(1);
    EXPECT_EQ(rz->triggerEnters, 1);
}

// The zone is a trigger, has a listener and encloses the crate, yet no event may come: at least
// one side needs a Rigidbody.
TEST_F(Contacts, StaticCollidersNeverPairWithEachOther) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto* rz = zone->AddComponent<Recorder>();
    Box("Crate", {0, 0, 0}, {1, 1, 1});
    Steps(3);
    EXPECT_EQ(rz->log.size(), 0u);
}

TEST_F(Contacts, DestroyingInsideOwnNotificationIsSafe) {
    struct Case {
        const char* what;
        bool immediate;
        bool destroyOther;
    } cases[] = {
        {"Destroy self", false, false}, {"DestroyImmediate self", true, false}, {"DestroyImmediate other", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* wall = Box("Wall", {0, 0, 2}, {2, 2, 1});
        GameObject* zone = Box("Zone", {0, 0, 0.5f}, {2, 2, 0.2f}, 0, true);
        GameObject* shot = Ball("Shot", {0, 0, 0}, 0.2f, true);
        // At 20 per second the shot moves 0.4 a step. It is inside the thin zone after the first
        // step and reaches the wall's face at z = 1.5 on the fourth, at 1.6.
        shot->AddComponent<Walker>()->speed = 20.0f;
        auto* rs = shot->AddComponent<Recorder>();
        int wallHits = 0;
        auto* rw = wall->AddComponent<Recorder>();
        // The count is copied to a local variable, so it can be read later without going through
        // the recorder, which is gone in the case that destroys the wall.
        rw->onAny = [&wallHits](Recorder& r) { wallHits = r.collisionEnters; };
        auto* rz = zone->AddComponent<Recorder>();
        // Runs while the shot is still being notified. In the immediate cases the target, possibly
        // the very object that owns this callback, is gone when the call returns, so nothing in
        // here may use it afterwards.
        rs->onAny = [&](Recorder& r) {
            if (r.collisionEnters == 0) return;  // act on the wall hit only
            GameObject* target = c.destroyOther ? r.lastCollision.gameObject : &r.GetGameObject();
            if (c.immediate)
                DestroyImmediate(target);
            else
                Destroy(target);
        };
        // Taken before the steps, because the raw pointers to the wall or shot may dangle after
        // them. The zone survives in all three cases, so its recorder can still be read directly.
        Ref<GameObject> refs[] = {wall, zone, shot};
        Steps(20);
        EXPECT_EQ(rz->triggerEnters, 1);
        if (!c.destroyOther) {
            EXPECT_FALSE(refs[2]);
            EXPECT_EQ(wallHits, 1);  // the wall (older) hears first
        } else {
            EXPECT_FALSE(refs[0]);
        }
        for (const Ref<GameObject>& r : refs)
            if (GameObject* g = r.Get()) DestroyImmediate(g);
        Steps(1);
    }
}

}  // namespace
}  // namespace PhysicsTest
