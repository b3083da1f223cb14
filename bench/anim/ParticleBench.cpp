// Particle simulation: 1,000 live particles (gravity, size and colour over lifetime, local
// space) stepped by one 60 Hz frame. Budget: under 0.2 ms per frame.

#include <benchmark/benchmark.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"

using namespace Engine;

static void BM_Particles1000(benchmark::State& state) {
    App app;
    auto* go = GameObject::Create("Effect");
    // The component is added and configured while the object is inactive, so activation happens
    // with every setting already in place.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->maxParticles = 1000;
    // At 1/60 s a step, a lifetime of a million seconds takes 60 million steps to run out, so the
    // particle count stays level while timing.
    ps->startLifetime = ParticleRange(1e6f);
    ps->startSpeed = ParticleRange(1.0f, 3.0f);
    ps->gravityModifier = 0.3f;
    ps->sizeOverLifetimeEnabled = true;
    ps->colorOverLifetimeEnabled = true;
    go->SetActive(true);
    // Fills the system exactly to maxParticles before the timed loop, so emission is not part of
    // the measured cost.
    ps->Emit(1000);
    for (auto _ : state) {
        ps->Simulate(1.0f / 60.0f);
        benchmark::DoNotOptimize(ps->Positions().data());
    }
    state.counters["particles"] = ps->ParticleCount();
}
BENCHMARK(BM_Particles1000)->Unit(benchmark::kMicrosecond);

// Steady turnover: births and deaths every frame around 1,000 live particles.
static void BM_ParticlesTurnover(benchmark::State& state) {
    App app;
    auto* go = GameObject::Create("Effect");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->maxParticles = 2000;
    // 1000 births a second times a mean lifetime of 1 s settles near 1000 live particles, half of
    // maxParticles, so the cap does not hold back emission.
    ps->rateOverTime = 1000.0f;
    ps->startLifetime = ParticleRange(0.8f, 1.2f);
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    ps->gravityModifier = 1.0f;
    go->SetActive(true);
    // 120 steps are 2 s, longer than the 1.2 s maximum lifetime, so deaths already balance births
    // when timing starts.
    for (int i = 0; i < 120; ++i) ps->Simulate(1.0f / 60.0f);
    for (auto _ : state) {
        ps->Simulate(1.0f / 60.0f);
        benchmark::DoNotOptimize(ps->Positions().data());
    }
    state.counters["particles"] = ps->ParticleCount();
}
BENCHMARK(BM_ParticlesTurnover)->Unit(benchmark::kMicrosecond);
