// Bodies that cannot turn are solved on the lean path: the same scenes, stepped once with it
// and once with Bullet's own solver, must come out the same.

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/LinearContactSolver.h"
#include "engine/physics/PhysicsWorld.h"
#include "WorldShapes.h"

namespace {

using namespace Engine;
using namespace PhysicsTest;

// Plays small scenes in fresh physics worlds and compares the end states with the lean path on and
// off. Each scene builds its bodies on a shared floor and may install a hook that drives them
// before every step. The count of lean groups shows which path did the work, so a match cannot
// come from running the same solver twice. Further tests cover turning bodies, a dense crowd and a
// rotation that must not drift.
constexpr float kStep = 1.0f / 60.0f;

// The cast to a reference throws std::bad_cast if the world runs another solver, so a test stops
// there instead of going on with a null pointer.
LinearContactSolver& SolverOf(PhysicsWorld& w) {
    return dynamic_cast<LinearContactSolver&>(*w.Bullet().getConstraintSolver());
}

// build runs anew for every Play, so a scene must not carry state from one run to the next. It may
// replace the hook it is handed or leave it alone.
struct Scene {
    std::string name;
    // Builds into the world; returns the bodies to watch; the step hook runs before each step.
    std::function<std::vector<BodyHandle>(PhysicsWorld&, std::function<void(int)>&)> build;
    int steps = 120;
};

// Holds only the state after the last step; the same index in both lists means the same watched
// body.
struct Trace {
    std::vector<Vector3> positions, velocities;
    long leanGroups = 0;
};

Trace Play(const Scene& scene, bool lean) {
    PhysicsWorld w;
    // Set before any body exists or any step is taken, so the whole run uses one setting.
    SolverOf(w).SetLeanPath(lean);
    ShapeDesc floor = BoxShape({40, 1, 40});
    w.CreateBody(BodyAt(BodyType::Static, {0, -0.5f, 0}), {&floor, 1});
    // Starts as a hook that does nothing, because calling an empty std::function throws and some
    // scenes set none.
    std::function<void(int)> beforeStep = [](int) {};
    const std::vector<BodyHandle> watched = scene.build(w, beforeStep);
    for (int s = 0; s < scene.steps; ++s) {
        beforeStep(s);
        w.Step(kStep);
    }
    Trace t;
    for (BodyHandle h : watched) {
        t.positions.push_back(w.Position(h));
        t.velocities.push_back(w.Velocity(h));
    }
    t.leanGroups = SolverOf(w).LeanGroups();
    return t;
}

std::vector<Scene> Scenes() {
    std::vector<Scene> out;
    out.push_back({"capsules pressed together",
                   [](PhysicsWorld& w, std::function<void(int)>& hook) {
                       const ShapeDesc cap = WalkerShape();
                       std::vector<BodyHandle> h;
                       for (int i = 0; i < 3; ++i)
                           h.push_back(w.CreateBody(BodyAt(BodyType::Dynamic, {i * 0.75f, 0, 0}), {&cap, 1}));
                       // The handles are copied because h goes out of scope when build returns.
                       // The world is held by reference, which works because Play keeps it alive
                       // until the last step.
                       hook = [&w, h](int) {
                           for (std::size_t i = 0; i < h.size(); ++i) {
                               const Vector3 v = w.Velocity(h[i]);
                               // Pushes the first capsule right and the others left again at each
                               // step, so the contacts stay loaded. The y speed is passed through
                               // to leave gravity and the floor's push to the solver.
                               w.SetVelocity(h[i], {i == 0 ? 3.0f : -3.0f, v.y, 0});
                           }
                       };
                       return h;
                   }});
    out.push_back({"a box dropped into the floor and left to settle",
                   [](PhysicsWorld& w, std::function<void(int)>&) {
                       const ShapeDesc box = BoxShape({1, 1, 1});
                       // Starts 10 cm deep: the split impulse lifts it out.
                       return std::vector<BodyHandle>{
                           w.CreateBody(BodyAt(BodyType::Dynamic, {0, 0.4f, 0}), {&box, 1}),
                           w.CreateBody(BodyAt(BodyType::Dynamic, {3, 2.0f, 0}), {&box, 1})};
                   }});
    out.push_back({"a ball sliding to a stop",
                   [](PhysicsWorld& w, std::function<void(int)>& hook) {
                       const ShapeDesc ball = SphereShape(0.5f);
                       BodyHandle h = w.CreateBody(BodyAt(BodyType::Dynamic, {0, 0.5f, 0}), {&ball, 1});
                       hook = [&w, h](int s) {
                           // Pushed once only; from then on the ball's speed is left to the
                           // simulation.
                           if (s == 0) w.SetVelocity(h, {4, 0, 1});
                       };
                       return std::vector<BodyHandle>{h};
                   }});
    out.push_back({"a stack of three boxes",
                   [](PhysicsWorld& w, std::function<void(int)>&) {
                       const ShapeDesc box = BoxShape({1, 1, 1});
                       std::vector<BodyHandle> h;
                       // Centres start at y = 0.5, 1.51 and 2.52, leaving gaps of 0.01 between the
                       // boxes, and each box is shifted 0.1 along x from the one below.
                       for (int i = 0; i < 3; ++i)
                           h.push_back(w.CreateBody(BodyAt(BodyType::Dynamic, {0.1f * i, 0.5f + 1.01f * i, 0}), {&box, 1}));
                       return h;
                   }});
    out.push_back({"a kinematic wall pushing two balls",
                   [](PhysicsWorld& w, std::function<void(int)>& hook) {
                       const ShapeDesc ball = SphereShape(0.5f);
                       const ShapeDesc wall = BoxShape({0.2f, 2, 4});
                       BodyHandle pusher = w.CreateBody(BodyAt(BodyType::Kinematic, {-1, 1, 0}), {&wall, 1});
                       std::vector<BodyHandle> h{w.CreateBody(BodyAt(BodyType::Dynamic, {0, 0.5f, 0.2f}), {&ball, 1}),
                                                 w.CreateBody(BodyAt(BodyType::Dynamic, {1.2f, 0.5f, -0.3f}), {&ball, 1})};
                       // The place follows from the step number, not from the last position, so
                       // both runs get the same path at 2 units a second. The wall's front face
                       // starts at -0.9 and reaches the first ball's edge at -0.5 after 12 steps;
                       // after 120 steps the wall's centre is at x = 3.
                       hook = [&w, pusher](int s) { w.MoveBodyPosition(pusher, {-1 + 2.0f * kStep * (s + 1), 1, 0}); };
                       // The wall is left out of the watched bodies, since its path is prescribed.
                       return h;
                   }});
    return out;
}

TEST(LeanSolver, MatchesBulletsSolverOnBodiesThatCannotTurn) {
    for (const Scene& scene : Scenes()) {
        SCOPED_TRACE(scene.name);
        const Trace bullet = Play(scene, false);
        const Trace lean = Play(scene, true);
        // Guards the comparison: had the lean path also run here, the two traces would agree
        // without proving anything.
        EXPECT_EQ(bullet.leanGroups, 0);
        EXPECT_GT(lean.leanGroups, 0) << "the lean path was taken";
        // Has to stop the test on a mismatch, as the loop below indexes both lists by the same i.
        ASSERT_EQ(bullet.positions.size(), lean.positions.size());
        for (std::size_t i = 0; i < lean.positions.size(); ++i) {
            const Vector3 dp = lean.positions[i] - bullet.positions[i];
            const Vector3 dv = lean.velocities[i] - bullet.velocities[i];
            // The solvers need only agree closely, not bit for bit, and speeds get ten times the
            // room of positions.
            EXPECT_LT(dp.Magnitude(), 1e-3f) << "body " << i;
            EXPECT_LT(dv.Magnitude(), 1e-2f) << "body " << i;
        }
        // And it repeats itself exactly.
        const Trace again = Play(scene, true);
        for (std::size_t i = 0; i < lean.positions.size(); ++i) EXPECT_EQ(again.positions[i], lean.positions[i]);
    }
}

TEST(LeanSolver, BodiesThatTurnGoToBulletsSolver) {
    Scene scene{"free balls", [](PhysicsWorld& w, std::function<void(int)>&) {
                    const ShapeDesc ball = SphereShape(0.5f);
                    return std::vector<BodyHandle>{
                        w.CreateBody(BodyAt(BodyType::Dynamic, {0, 2, 0}, false), {&ball, 1}),
                        w.CreateBody(BodyAt(BodyType::Dynamic, {0.3f, 3.2f, 0}, false), {&ball, 1})};
                }};
    // The lean path is switched on here, so a count of zero means the solver itself turned these
    // bodies away.
    EXPECT_EQ(Play(scene, true).leanGroups, 0);
}

// A converging crowd keeps its feet on the floor: no one sinks into it or climbs onto others
// (a wrong friction start once made them do both).
TEST(LeanSolver, ACrowdStaysOnTheFloor) {
    PhysicsWorld w;
    ShapeDesc floor = BoxShape({200, 1, 200});
    w.CreateBody(BodyAt(BodyType::Static, {0, -0.5f, 0}), {&floor, 1});
    const ShapeDesc cap = WalkerShape();
    std::vector<BodyHandle> crowd;
    for (int i = 0; i < 200; ++i) {
        // Each body stands about 137 degrees round from the last and 0.05 farther out, from radius
        // 5 to 14.95. This spiral spreads the crowd on all sides without two bodies starting on
        // one spot.
        const float a = 2.399f * static_cast<float>(i), r = 5.0f + 0.05f * static_cast<float>(i);
        crowd.push_back(w.CreateBody(BodyAt(BodyType::Dynamic, {r * std::cos(a), 0, r * std::sin(a)}), {&cap, 1}));
    }
    // Both start at 0, the height the bodies are created at, so they record the worst drop and
    // rise from there.
    float lowest = 0, highest = 0;
    for (int s = 0; s < 300; ++s) {
        for (BodyHandle h : crowd) {
            const Vector3 p = w.Position(h);
            const float d = std::sqrt(p.x * p.x + p.z * p.z);
            // Heads for the centre at speed 3: from (3, 0, 4), d is 5 and the velocity is (-1.8,
            // 0, -2.4). Within 1 of the centre the target speed is zero, which also avoids
            // dividing by a tiny d.
            const Vector3 toward = d > 1 ? Vector3{-p.x / d * 3, 0, -p.z / d * 3} : Vector3::Zero();
            // Keeps the body's own y speed; writing 0 here would hide the sinking or climbing
            // being tested for.
            w.SetVelocity(h, {toward.x, w.Velocity(h).y, toward.z});
        }
        w.Step(kStep);
        // Measured after every step, so a body that dips or climbs for a moment and then recovers
        // still fails.
        for (BodyHandle h : crowd) {
            lowest = std::min(lowest, w.Position(h).y);
            highest = std::max(highest, w.Position(h).y);
        }
    }
    EXPECT_GT(SolverOf(w).LeanGroups(), 0);
    EXPECT_GT(lowest, -1e-3f);
    EXPECT_LT(highest, 1e-3f);
}

}  // namespace

namespace {

// Sliding along without a turn leaves the rotation exactly as it was, however long it goes.
TEST(LeanSolver, ABodyThatCannotTurnKeepsItsRotationExactly) {
    PhysicsWorld w;
    const ShapeDesc box = BoxShape({1, 1, 1});
    BodyDesc d = BodyAt(BodyType::Dynamic, {0, 5, 0});
    d.rotation = Quaternion::AngleAxis(30.0f, Vector3{0, 1, 0});
    // With no gravity and no other body in the world, nothing changes the velocity set below.
    d.useGravity = false;
    const BodyHandle h = w.CreateBody(d, {&box, 1});
    Vector3 p0;
    Quaternion q0;
    // The starting rotation is read back from the world, so any rounding while the body is created
    // does not count as drift.
    w.Pose(h, p0, q0);
    w.SetVelocity(h, {2, 0, -1});
    // 600 steps of 1/60 make 10 seconds, so (2, 0, -1) should carry the body to x = 20 and z =
    // -10.
    for (int s = 0; s < 600; ++s) w.Step(kStep);
    Vector3 p;
    Quaternion q;
    w.Pose(h, p, q);
    // Compared without tolerance, since even a last-bit change at each step would add up over a
    // long run.
    EXPECT_EQ(q.x, q0.x);
    EXPECT_EQ(q.y, q0.y);
    EXPECT_EQ(q.z, q0.z);
    EXPECT_EQ(q.w, q0.w);
    // Position does get a tolerance, as hundreds of float additions round a little.
    EXPECT_NEAR(p.x, 20.0f, 1e-3f);
    EXPECT_NEAR(p.z, -10.0f, 1e-3f);
    EXPECT_NEAR(p.y, 5.0f, 1e-6f);
}

}  // namespace
