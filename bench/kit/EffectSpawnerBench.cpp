// Effect spawning: a lookup at the end of a catalogue of 30 templates, a spawn and the
// copy's removal, and the refused spawn at a full cap (the hot case in a crowded fight).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "kit/DataBase.h"
#include "kit/Effect.h"
#include "kit/EffectSpawner.h"

namespace {

using Olvesk::GameKit::DataBase;
using Olvesk::GameKit::Effect;
using Olvesk::GameKit::EffectSpawner;

void FillCatalogue() {
    for (int i = 0; i < 30; ++i) {
        Engine::GameObject* t = Engine::Templates::Create("Effect" + std::to_string(i));
        t->AddComponent<Effect>(0.0f, false);
        Engine::Resources::RegisterObject("Effects/" + std::to_string(100 + i), t);
    }
    DataBase::Init();
}

void BM_GetEffectLast(benchmark::State& state) {
    Engine::App app;
    FillCatalogue();
    for (auto _ : state) benchmark::DoNotOptimize(DataBase::GetEffect("Effect29"));
}
BENCHMARK(BM_GetEffectLast);

void BM_SpawnAndRemove(benchmark::State& state) {
    Engine::App app;
    FillCatalogue();
    for (auto _ : state) {
        Effect* e = EffectSpawner::SpawnEffect("Effect29", {1, 2, 3}, Engine::Quaternion::Identity());
        Engine::DestroyImmediate(&e->GetGameObject());
    }
    app.Step(1.0f / 60.0f);
}
BENCHMARK(BM_SpawnAndRemove);

void BM_SpawnRefusedAtCap(benchmark::State& state) {
    Engine::App app;
    FillCatalogue();
    for (int i = 0; i < EffectSpawner::maxEffects; ++i)
        EffectSpawner::SpawnEffect("Effect0", {}, Engine::Quaternion::Identity());
    for (auto _ : state)
        benchmark::DoNotOptimize(EffectSpawner::SpawnEffect("Effect29", {}, Engine::Quaternion::Identity()));
}
BENCHMARK(BM_SpawnRefusedAtCap);

}  // namespace
