// Rigid bodies: gravity, kinematic switch, explicit moves, sync, bounds, bad input.

#include <cmath>
#include <limits>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"

namespace PhysicsTest {
namespace {

// Builds small scenes with the fixture's helpers, advances them with Steps and reads back what
// bodies, colliders and transforms say. The thread through most cases is the two-way link between
// a Rigidbody and its transform: MovePosition and MoveRotation wait for the next step, SetPosition
// shows on both sides at once, and a transform edited by code reaches the body at the next step.
// Once lets a test act from inside a frame, between one physics step and the next.
class Bodies : public PhysicsFixture {
protected:
    // Runs its action in the first Update it gets (after that frame's physics step).
    class Once : public ComponentT<Once> {
    public:
        // May stay empty: Update checks it first, because calling an empty std::function throws.
        std::function<void()> run;
        void Update() override {
            if (!run) return;
            // The action moves to a local and the field is cleared before the call. It therefore
            // runs once, may store a new action for a later Update, and keeps its captures alive
            // even if it destroys this component.
            auto f = std::move(run);
            run = nullptr;
            f();
        }
    };
};

// The floor's top is at -0.5 + 1/2 = 0, so a ball of radius 0.5 rests with its centre at y = 0.5.
// The check after 10 steps catches it in mid-fall, when a body and transform out of sync would
// show.
TEST_F(Bodies, FallsOntoFloorAndSyncsTransform) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = Ball("Ball", {0, 5, 0}, 0.5f, false, true);
    Steps(10);
    EXPECT_LT(ball->GetTransform().Position().y, 5.0f);
    EXPECT_TRUE(Near(ball->GetComponent<Rigidbody>()->Position(), ball->GetTransform().Position()));
    Steps(150);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(Bodies, SwitchedToKinematicStopsFalling) {
    GameObject* ball = Ball("Ball", {0, 10, 0}, 0.5f, false, true);
    auto* rb = ball->GetComponent<Rigidbody>();
    Steps(10);
    // Switched in mid-fall, so the body has speed to lose: the height must not change by a single
    // bit afterwards and the velocity must read exactly zero.
    rb->SetIsKinematic(true);
    const float y = ball->GetTransform().Position().y;
    Steps(20);
    EXPECT_EQ(ball->GetTransform().Position().y, y);
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
    // Back to dynamic, gravity has to take hold again without any push; five steps are enough to
    // drop below the held height.
    rb->SetIsKinematic(false);
    Steps(5);
    EXPECT_LT(ball->GetTransform().Position().y, y);
}

TEST_F(Bodies, MovePositionTakesEffectInNextStep) {
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, true);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->MovePosition({1, 2, 3});
    // The move is only queued here, so body and transform must both still report the old place
    // until a step has run.
    EXPECT_EQ(rb->Position(), Vector3::Zero());
    EXPECT_EQ(ball->GetTransform().Position(), Vector3::Zero());
    Steps(1);
    EXPECT_TRUE(Near(rb->Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(ball->GetTransform().Position(), {1, 2, 3}));
    // The transform set by code teleports the body.
    ball->GetTransform().SetPosition({-4, 0, 0});
    Steps(1);
    EXPECT_TRUE(Near(rb->Position(), {-4, 0, 0}));
    // Unlike MovePosition, SetPosition needs no step: both sides are read straight after it.
    rb->SetPosition({7, 0, 0});
    EXPECT_TRUE(Near(rb->Position(), {7, 0, 0}));
    EXPECT_TRUE(Near(ball->GetTransform().Position(), {7, 0, 0}));
}

TEST_F(Bodies, KinematicVelocityComesFromTheMove) {
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, true);
    auto* rb = ball->GetComponent<Rigidbody>();
    // Sliding: the step's distance over the step, and no turn at all.
    for (int i = 1; i <= 3; ++i) {
        // Targets are absolute, computed from i, so rounding does not pile up. Each step covers
        // 0.1 in x and -0.05 in z, which over a 0.02 s step gives 5 and -2.5 units per second.
        rb->MovePosition({0.1f * static_cast<float>(i), 0, -0.05f * static_cast<float>(i)});
        Steps(1);
        EXPECT_TRUE(Near(rb->Velocity(), {0.1f / kStep, 0, -0.05f / kStep}, 1e-3f)) << "step " << i;
        EXPECT_EQ(rb->AngularVelocity(), Vector3::Zero()) << "step " << i;
    }
    // Turning in place: 0.02 rad a step about y is 1 rad/s.
    const Vector3 at = rb->Position();
    // The factor 57.2957795 turns radians into the degrees AngleAxis takes. The angle grows with i
    // because each target is a full orientation, not an increment; repeating the same one would
    // mean no turn and zero angular velocity.
    for (int i = 1; i <= 3; ++i) {
        rb->MoveRotation(Quaternion::AngleAxis(0.02f * static_cast<float>(i) * 57.2957795f, Vector3{0, 1, 0}));
        Steps(1);
        EXPECT_TRUE(Near(rb->AngularVelocity(), {0, 1, 0}, 1e-2f)) << "step " << i;
        EXPECT_TRUE(Near(rb->Velocity(), Vector3::Zero(), 1e-4f)) << "step " << i;
        EXPECT_TRUE(Near(rb->Position(), at));
    }
    // Left alone it stands still.
    Steps(1);
    // With no move queued, the velocity derived from the last one must not linger.
    EXPECT_TRUE(Near(rb->Velocity(), Vector3::Zero(), 1e-6f));
    EXPECT_TRUE(Near(rb->AngularVelocity(), Vector3::Zero(), 1e-6f));
}

TEST_F(Bodies, RaysFindAMovedBodyWhereItIsNow) {
    // A kinematic body nobody listens to, moved fast every step, and rays around it:
    // the broadphase may keep a generous box, the answer must be the shape's.
    // Company moved alongside, so moves outnumber the casts (as in a crowd).
    GameObject* ball = Ball("Ball", {0, 1, 0}, 0.5f, true);
    auto* rb = ball->GetComponent<Rigidbody>();
    std::vector<Rigidbody*> company;
    for (int k = 0; k < 8; ++k) company.push_back(Ball("Mate", {0, 1, 10.0f + 3.0f * k}, 0.5f, true)->GetComponent<Rigidbody>());
    Steps(1);
    for (int i = 1; i <= 40; ++i) {
        // x climbs from 0.2 to 3.8 at i = 19, then jumps to -7 at i = 20 and runs on to -14. The
        // path thus has slow moves, one leap of 10.8 and a change of direction.
        const float x = (i < 20 ? 0.2f : -0.35f) * static_cast<float>(i);
        rb->MovePosition({x, 1, 0});
        for (Rigidbody* mate : company) mate->MovePosition(mate->Position() + Vector3{0.2f, 0, 0});
        Steps(1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x + 0.3f, 5, 0}, {0, -1, 0}, hit)) << "step " << i;
        // The ray comes down 0.3 beside the centre of a sphere of radius 0.5, so it meets the
        // surface sqrt(0.25 - 0.09) = 0.4 above the centre, at y = 1.4.
        EXPECT_NEAR(hit.point.y, 1.0f + std::sqrt(0.25f - 0.09f), 1e-4f) << "step " << i;
        // These rays pass outside the radius, the closest by 0.05, so a hit would mean that an
        // enlarged or outdated box had answered. The mates start at z = 10 and keep their z, well
        // clear of the rays.
        for (float side : {-0.55f, 0.55f, 0.8f, -0.8f})
            EXPECT_FALSE(Physics::Raycast({x + side, 5, 0}, {0, -1, 0})) << "step " << i << " side " << side;
    }
    // A jump far away: found there, gone from here.
    ball->GetTransform().SetPosition({100, 1, 0});
    Steps(1);
    EXPECT_TRUE(Physics::Raycast({100, 5, 0}, {0, -1, 0}));
    // The last loop position was x = -14, so this ray would have struck the ball 0.35 off its
    // centre had it stayed there.
    EXPECT_FALSE(Physics::Raycast({-13.65f, 5, 0}, {0, -1, 0}));
}

TEST_F(Bodies, MoveWhileBodylessAppliesOnlyIfTheBodyIsBack) {
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, true);
    auto* rb = ball->GetComponent<Rigidbody>();
    // Deactivating takes the body out of the world while the component stays usable, so the move
    // has to be remembered until the object returns.
    ball->SetActive(false);
    rb->MovePosition({0, 0, 4});
    ball->SetActive(true);
    Steps(1);
    // The object was active again before the step ran, so the queued move counts as if the body
    // had been there all along.
    EXPECT_TRUE(Near(rb->Position(), {0, 0, 4}));
    EXPECT_TRUE(Near(ball->GetTransform().Position(), {0, 0, 4}));
    // A newer move on the body wins over the one queued while it was away.
    ball->SetActive(false);
    rb->MovePosition({0, 0, 8});
    ball->SetActive(true);
    rb->MovePosition({0, 0, 6});
    Steps(1);
    EXPECT_TRUE(Near(rb->Position(), {0, 0, 6}));
    // Still away at the step: the move is dropped.
    ball->SetActive(false);
    rb->MovePosition({0, 0, 9});
    Steps(1);
    ball->SetActive(true);
    Steps(1);
    // Had the move to z = 9 been kept past the step it missed, it would take effect on the step
    // after reactivation. The ball must still be at 6.
    EXPECT_TRUE(Near(rb->Position(), {0, 0, 6}));
    // Or the object goes before the step: its memory is gone by then, the move with it.
    ball->SetActive(false);
    GameObject::Create("Killer")->AddComponent<Once>()->run = [ball, rb] {
        rb->MovePosition({1, 1, 1});
        DestroyImmediate(ball);
    };
    // The first frame runs the action after its physics step, and the next one meets a queue whose
    // body has been freed. There is nothing left to assert; the steps just have to complete.
    Steps(3);
}

TEST_F(Bodies, NonFiniteInputIsRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GameObject* ball = Ball("Ball", {1, 0, 0}, 0.5f, true);
    auto* rb = ball->GetComponent<Rigidbody>();
    {
        // The inner scope ends this capture before the next one starts, so each counts its own
        // errors from zero.
        Log::Capture capture;
        rb->MovePosition({nan, 0, 0});
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        EXPECT_TRUE(capture.Contains("MovePosition"));
        Steps(1);
    }
    EXPECT_TRUE(Near(rb->Position(), {1, 0, 0}));
    Log::Capture capture;
    rb->MoveRotation(Quaternion{nan, 0, 0, 1});
    rb->SetPosition({0, nan, 0});
    rb->SetVelocity({0, 0, nan});
    rb->SetMass(-1.0f);
    // One error for each of the four refused calls. The count carries on below: the wall adds a
    // fifth, once over three steps rather than once per step.
    EXPECT_EQ(capture.Count(LogLevel::Error), 4);
    // A transform set to NaN by code is ignored by physics with one line, not a crash.
    GameObject* wall = Box("Wall", {0, 0, 10}, {2, 2, 2});
    wall->GetTransform().SetPosition({nan, nan, nan});
    Steps(3);
    EXPECT_EQ(capture.Count(LogLevel::Error), 5);
    // The ball at x = 1 reaches in to x = 0.5, so a ray along x = 0 can only meet the wall, at the
    // place it had before the NaN.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));  // still where it was
    EXPECT_TRUE(Near(rb->Position(), {1, 0, 0}));
}

// Degenerate shapes invite divisions by zero, and one NaN in the simulation can spread to other
// bodies. The falling ball has both zero radius and zero scale, so its height turning non-finite
// would reveal that.
TEST_F(Bodies, ZeroSizeCollidersDoNotBreakTheWorld) {
    GameObject* flat = Box("Flat", {0, 0, 0}, {0, 0, 0});
    GameObject* dot = GameObject::Create("Dot");
    dot->AddComponent<SphereCollider>()->SetRadius(0.0f);
    GameObject* cap = GameObject::Create("Cap");
    auto* cc = cap->AddComponent<CapsuleCollider>();
    cc->SetRadius(0.0f);
    cc->SetHeight(0.0f);
    GameObject* ball = Ball("Ball", {0, 1, 0}, 0.0f, false, true);
    ball->GetTransform().SetLocalScale({0, 0, 0});
    Steps(20);
    EXPECT_TRUE(std::isfinite(ball->GetTransform().Position().y));
    // Compared exactly: the reported bounds may not include any padding or margin.
    EXPECT_EQ(flat->GetComponent<BoxCollider>()->Bounds().Size(), Vector3::Zero());
    // The shapes at the origin lie about 8.7 away, beyond the ray's range of 3.
    EXPECT_FALSE(Physics::Raycast({5, 5, 5}, {-1, -1, -1}, 3.0f));
}

TEST_F(Bodies, BoundsFollowTransforms) {
    GameObject* box = Box("Box", {1, 2, 3}, {2, 4, 6});
    auto* c = box->GetComponent<BoxCollider>();
    EXPECT_TRUE(Near(c->Bounds().center, {1, 2, 3}));
    EXPECT_TRUE(Near(c->Bounds().extents, {1, 2, 3}));
    // Expected extents come from the half size (1, 2, 3). A quarter turn about y swaps x and z;
    // doubling the x scale doubles x alone; at 45 degrees x and z both become (1 + 3) * 0.7071 =
    // 2.828.
    struct Case {
        Vector3 pos, euler, scale, center, extents;
    } cases[] = {
        {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 0}, {3, 2, 1}},
        {{5, 0, 0}, {0, 0, 0}, {2, 1, 1}, {5, 0, 0}, {2, 2, 3}},
        {{0, -1, 0}, {0, 45, 0}, {1, 1, 1}, {0, -1, 0}, {2.828427f, 2, 2.828427f}},
    };
    // No step runs between the edits and the reads, so Bounds has to work from the current
    // transform, not from the last simulated pose.
    for (const Case& k : cases) {
        box->GetTransform().SetPosition(k.pos);
        box->GetTransform().SetEulerAngles(k.euler);
        box->GetTransform().SetLocalScale(k.scale);
        EXPECT_TRUE(Near(c->Bounds().center, k.center));
        EXPECT_TRUE(Near(c->Bounds().extents, k.extents));
    }
    // Offsets and child transforms move the bounds as well.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform().SetParent(&parent->GetTransform());
    auto* s = child->AddComponent<SphereCollider>();
    s->SetCenter({0, 1, 0});
    parent->GetTransform().SetPosition({10, 0, 0});
    EXPECT_TRUE(Near(s->Bounds().center, {10, 1, 0}));
    EXPECT_TRUE(Near(s->Bounds().extents, {0.5f, 0.5f, 0.5f}));
    auto* cap = child->AddComponent<CapsuleCollider>();  // y axis, height 2, radius 0.5
    EXPECT_TRUE(Near(cap->Bounds().extents, {0.5f, 1, 0.5f}));
    // Direction 0 is the x axis, so the half height of 1 moves from y to x while the radius fills
    // the other two.
    cap->SetDirection(0);
    EXPECT_TRUE(Near(cap->Bounds().extents, {1, 0.5f, 0.5f}));
}

// Each run gets an App of its own and returns plain floats read while that App is alive. Balls are
// 0.3 apart in x but 1 across, so they collide as they land and the result depends on contact
// order. The vectors are compared exactly: the smallest difference in order or rounding fails.
TEST_F(Bodies, SameInputsSameOutcome) {
    auto run = [] {
        App local;
        GameObject* floor = GameObject::Create("Floor");
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        std::vector<GameObject*> balls;
        for (int i = 0; i < 10; ++i) {
            GameObject* b = GameObject::Create("B");
            b->GetTransform().SetPosition({i * 0.3f, 2.0f + i, 0});
            b->AddComponent<SphereCollider>();
            b->AddComponent<Rigidbody>();
            balls.push_back(b);
        }
        local.Run(100, 0.02f);
        std::vector<float> out;
        for (GameObject* b : balls) {
            Vector3 p = b->GetTransform().Position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(Bodies, CopiesGetTheirOwnBodies) {
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, true);
    // Ball and copy stand 5 either side of the point the rays start from, so each ray can find
    // just one of them. A copy that shared its source's body would leave one ray without a hit or
    // with the wrong owner.
    GameObject* copy = Instantiate(*ball, Vector3{0, 0, 10}, Quaternion::Identity());
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), copy);
    EXPECT_TRUE(copy->GetComponent<Rigidbody>()->IsKinematic());
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, -1}, hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), ball);
}

}  // namespace
}  // namespace PhysicsTest
