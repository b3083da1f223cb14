// Particle emitter simulated headless: emission modes, lifetime, gravity, spaces, caps.

#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

// Drives a particle emitter with no window and checks its counts, positions, velocities, sizes and
// colours. A test takes an inactive system from MakeSystem, sets its fields, and only then calls
// Activate, so the emitter wakes with its final settings. Time then moves in one of two ways:
// app.Run steps whole frames of kDt, while Simulate advances the one system by a given time. The
// fixture owns the App, so each test starts with a fresh one.
constexpr float kDt = 1.0f / 60.0f;

class ParticleTest : public ::testing::Test {
protected:
    // The object is switched off before the component is added, so play-on-awake waits for
    // Activate. Zero rate, speed and radius leave a still point that emits nothing by itself:
    // whatever a test sees comes from the fields it set or from Emit. The fixed seed makes random
    // choices repeat.
    ParticleSystem* MakeSystem(bool play) {
        auto* go = GameObject::Create("Sparks");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = play;
        ps->rateOverTime = 0.0f;
        ps->startLifetime = 1.0f;
        ps->startSpeed = 0.0f;
        ps->randomSeed = 7;
        ps->shapeRadius = 0.0f;
        return ps;
    }
    void Activate(ParticleSystem* ps) { ps->GetGameObject().SetActive(true); }

    App app;
};

}  // namespace

TEST_F(ParticleTest, BurstsFireAtTheirTimesAndContinuousRateFillsIn) {
    ParticleSystem* ps = MakeSystem(true);
    ps->duration = 1.0f;
    // A burst is time, count, cycles and interval: the second one gives 5 particles at 0.5 s and 5
    // more at 0.6 s, hence 10, 15, then 20.
    ps->bursts = {{0.0f, 10, 1, 0.0f}, {0.5f, 5, 2, 0.1f}};
    ps->startLifetime = 10.0f;
    Activate(ps);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 10);  // time-0 burst at once
    app.Run(33, kDt);                    // 0.55 s
    EXPECT_EQ(ps->ParticleCount(), 15);
    app.Run(9, kDt);  // 0.7 s: second cycle of the 0.5 burst at 0.6
    EXPECT_EQ(ps->ParticleCount(), 20);
    ps->Clear();
    // The next second crosses the 1 s duration, where a looping system would fire its bursts again
    // and spoil the count for the continuous rate.
    ps->bursts.clear();
    ps->rateOverTime = 30.0f;
    app.Run(60, kDt);
    // 30 per second over 60 frames is 30; the margin of one allows for a fraction of a particle
    // carried across the frame edges.
    EXPECT_NEAR(ps->ParticleCount(), 30, 1);
}

TEST_F(ParticleTest, NonLoopingSystemStopsEmittingAfterItsDurationThenDies) {
    ParticleSystem* ps = MakeSystem(true);
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 20.0f;
    ps->startLifetime = 0.3f;
    Activate(ps);
    // 30 frames are 0.5 s, the whole duration. Particles born in the last 0.3 s are still living,
    // so emission is over while the system is alive.
    app.Run(30, kDt);
    EXPECT_FALSE(ps->IsEmitting());
    int left = ps->ParticleCount();
    EXPECT_GT(left, 0);
    EXPECT_TRUE(ps->IsAlive());
    app.Run(20, kDt);  // 0.33 s: the last ones have aged out
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, EmitWorksWhileStoppedAndRespectsTheCap) {
    ParticleSystem* ps = MakeSystem(false);
    ps->maxParticles = 5;
    Activate(ps);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Emit(1);  // a casing, on request
    EXPECT_EQ(ps->ParticleCount(), 1);
    // One particle is already there, so only 4 of the 100 fit under the cap of 5.
    ps->Emit(100);
    EXPECT_EQ(ps->ParticleCount(), 5);
    // A negative count is ignored; it removes nothing.
    ps->Emit(-3);
    EXPECT_EQ(ps->ParticleCount(), 5);
    // 61 frames is one more than the 1 s lifetime, so rounding cannot leave a particle on the
    // edge. Particles age although the system was never played.
    app.Run(61, kDt);  // lifetime 1 s
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, GravityAndStartSpeedMoveParticles) {
    ParticleSystem* ps = MakeSystem(false);
    ps->gravityModifier = 1.0f;
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    Activate(ps);
    ps->Emit(1);
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_NEAR(ps->Velocities()[0].y, -9.81f * 0.5f, 1e-3f);
    // One step of 0.5 s that updates velocity first gives -4.905 * 0.5 = -2.45. Exact free fall
    // would be only -1.23, so splitting Simulate into smaller steps would break this bound.
    EXPECT_LT(ps->Positions()[0].y, -2.0f);

    ps->Clear();
    ps->gravityModifier = 0.0f;
    ps->startSpeed = 4.0f;
    ps->shape = ParticleSystemShapeType::Cone;
    // With no angle and no radius the cone shrinks to its axis, so the particle travels 4 * 0.5 =
    // 2 with no random spread.
    ps->shapeAngle = 0.0f;
    ps->shapeRadius = 0.0f;
    ps->Emit(1);
    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->Positions()[0].z, 2.0f, 1e-4f);  // straight along +z
}

TEST_F(ParticleTest, LocalSpaceFollowsTheObjectWorldSpaceStaysBehind) {
    for (auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
        ParticleSystem* ps = MakeSystem(false);
        ps->simulationSpace = space;
        Activate(ps);
        ps->Emit(1);
        // The move comes after the emission at the origin. Positions() reports world coordinates
        // in both spaces: a local particle is carried along to x = 10, a world one stays at 0.
        ps->GetTransform().SetPosition(Vector3(10, 0, 0));
        ps->Simulate(kDt);
        float x = ps->Positions()[0].x;
        if (space == ParticleSystemSimulationSpace::Local)
            EXPECT_NEAR(x, 10.0f, 1e-4f);
        else
            EXPECT_NEAR(x, 0.0f, 1e-4f);
    }
}

TEST_F(ParticleTest, SizeAndColourChangeOverLifetime) {
    ParticleSystem* ps = MakeSystem(false);
    ps->startSize = 2.0f;
    ps->startColor = Color(1, 0.5f, 0, 1);
    // Equal ends of the start colour range leave nothing random in the green value checked below.
    ps->startColorMax = ps->startColor;
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetimeStart = Color::White();
    ps->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    Activate(ps);
    ps->Emit(1);
    EXPECT_FLOAT_EQ(ps->Sizes()[0], 2.0f);
    // A quarter of the 1 s lifetime: the curve falls from 1 to 0.75, and 2 * 0.75 = 1.5. Alpha
    // falls likewise to 0.75, and green stays 0.5 * 1, because the lifetime colour multiplies the
    // start colour.
    ps->Simulate(0.25f);
    EXPECT_NEAR(ps->Sizes()[0], 1.5f, 1e-4f);
    EXPECT_NEAR(ps->Colors()[0].a, 0.75f, 1e-4f);
    EXPECT_NEAR(ps->Colors()[0].g, 0.5f, 1e-4f);
}

TEST_F(ParticleTest, StopKeepsLiveParticlesAndClearRemovesThem) {
    ParticleSystem* ps = MakeSystem(true);
    ps->rateOverTime = 60.0f;
    Activate(ps);
    app.Run(30, kDt);
    int live = ps->ParticleCount();
    EXPECT_GT(live, 20);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    // The oldest particle is about 0.5 s old with a lifetime of 1 s, so one frame after Stop there
    // must still be some, and no new ones.
    app.Run(1, kDt);
    EXPECT_LE(ps->ParticleCount(), live);
    EXPECT_GT(ps->ParticleCount(), 0);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->Positions().empty());
}
