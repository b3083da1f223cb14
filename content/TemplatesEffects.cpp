/*
 * Turns a table of particle settings into effect templates and registers them in the effects
 * folder. Register holds the table and passes each row to Make, which creates a template object,
 * adds the Effect that limits its life and a ParticleSystem set from the row, then stores it under
 * the folder path plus the row's name. Settings shared by all effects are written in Make, the
 * rest in the table.
 */
#include "content/TemplatesEffects.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/math/Color.h"
#include "kit/DataBase.h"
#include "kit/Effect.h"

namespace Trevane::Content {

using Engine::Color;
using Engine::ParticleSystem;
using Engine::ParticleSystemShapeType;
using Engine::ParticleSystemSimulationSpace;

namespace {

// Filled by position in Register, where neighbouring numbers and ranges could be swapped without a
// compile error.
struct Look {
    const char* name;
    float destroyTime;
    Color from;
    Color to;
    Engine::ParticleRange lifetime;
    Engine::ParticleRange speed;
    Engine::ParticleRange size;
    float gravity;
    int burst;   // particles at once
    float rate;  // particles per second over the effect's life (0: burst only)
    ParticleSystemShapeType shape;
    float radius;
    ParticleSystemSimulationSpace space;
};

void Make(const Look& k) {
    Engine::GameObject* obj = Engine::Templates::Create(k.name);
    obj->AddComponent<Olvesk::GameKit::Effect>(k.destroyTime, false);
    auto* ps = obj->AddComponent<ParticleSystem>();
    // The same time drives the emission and the Effect's removal, so a steady rate lasts as long
    // as the object does.
    ps->duration = k.destroyTime;
    ps->looping = false;
    ps->playOnAwake = true;
    ps->startLifetime = k.lifetime;
    ps->startSpeed = k.speed;
    ps->startSize = k.size;
    // Both colours apply at a particle's birth; from and to are not a fade over its life.
    ps->startColor = k.from;
    ps->startColorMax = k.to;
    ps->gravityModifier = k.gravity;
    ps->simulationSpace = k.space;
    // Well above what the table needs: the fire look emits the most, about 6 + 26 * 2 = 58
    // particles over its whole life.
    ps->maxParticles = 120;
    ps->rateOverTime = k.rate;
    if (k.burst > 0) ps->bursts.push_back({0.0f, k.burst, 1, 0.1f});
    ps->shape = k.shape;
    ps->shapeRadius = k.radius;
    // Set for every look, but it matters only for the cone of MuzzleEffect, since a sphere has no
    // opening angle.
    ps->shapeAngle = 30.0f;
    // Only switched on here; no curve or gradient is set, so the ParticleSystem's own defaults
    // decide how size and colour change.
    ps->sizeOverLifetimeEnabled = true;
    ps->colorOverLifetimeEnabled = true;
    Engine::Resources::RegisterObject(std::string(Olvesk::GameKit::DataBase::kEffectsFolder) + "/" + k.name, obj);
}

}  // namespace

void TemplatesEffects::Register() {
    using S = ParticleSystemShapeType;
    using P = ParticleSystemSimulationSpace;
    // Burst-only looks keep their longest lifetime below destroyTime (coins 1.3 against 1.6), so
    // no particle is cut off by the removal. Negative gravity makes flames and acid bubbles rise.
    // Local space keeps particles with a moving object, World leaves them where they were emitted.
    // The muzzle and impact names must match kMuzzle and kImpact in the header.
    const Look looks[] = {
        {"CoinsDropEffect",
         1.6f,
         {1.0f, 0.82f, 0.15f},
         {1.0f, 0.93f, 0.45f},
         {0.8f, 1.3f},
         {3.0f, 5.5f},
         {0.16f, 0.26f},
         1.4f,
         24,
         0.0f,
         S::Sphere,
         0.3f,
         P::World},
        {"FireEffect",
         2.0f,
         {1.0f, 0.35f, 0.05f},
         {1.0f, 0.8f, 0.2f},
         {0.35f, 0.6f},
         {0.6f, 1.4f},
         {0.18f, 0.32f},
         -0.3f,
         6,
         26.0f,
         S::Sphere,
         0.18f,
         P::Local},
        {"IceEffect",
         1.0f,
         {0.65f, 0.9f, 1.0f},
         {0.95f, 1.0f, 1.0f},
         {0.4f, 0.7f},
         {1.0f, 2.4f},
         {0.12f, 0.22f},
         0.3f,
         16,
         0.0f,
         S::Sphere,
         0.2f,
         P::Local},
        {"DirtEffect",
         1.0f,
         {0.42f, 0.28f, 0.14f},
         {0.58f, 0.42f, 0.24f},
         {0.5f, 0.8f},
         {1.0f, 2.6f},
         {0.12f, 0.24f},
         1.6f,
         14,
         0.0f,
         S::Sphere,
         0.2f,
         P::World},
        {"AcidEffect",
         3.5f,
         {0.45f, 0.95f, 0.2f},
         {0.7f, 1.0f, 0.35f},
         {0.4f, 0.8f},
         {0.3f, 0.9f},
         {0.1f, 0.22f},
         -0.4f,
         6,
         14.0f,
         S::Sphere,
         0.2f,
         P::Local},
        {"MuzzleEffect",
         0.25f,
         {1.0f, 0.85f, 0.35f},
         {1.0f, 0.98f, 0.7f},
         {0.05f, 0.09f},
         {1.5f, 3.0f},
         {0.12f, 0.2f},
         0.0f,
         8,
         0.0f,
         S::Cone,
         0.02f,
         P::Local},
        {"ImpactEffect",
         0.6f,
         {0.95f, 0.9f, 0.75f},
         {1.0f, 1.0f, 1.0f},
         {0.15f, 0.3f},
         {2.0f, 4.0f},
         {0.06f, 0.12f},
         1.0f,
         10,
         0.0f,
         S::Sphere,
         0.05f,
         P::World},
    };
    for (const Look& k : looks) Make(k);
}

}  // namespace Trevane::Content
