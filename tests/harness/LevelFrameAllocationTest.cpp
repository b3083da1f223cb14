// A level frame in steady state must not allocate: the fight out of the content's templates
// (enemies in every building, the boss, shots in flight), rendered headless, watched by a
// counting global operator new after a warm-up.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "flow/Settings.h"
#include "harness/ContentTemplates.h"
#include "harness/Session.h"
#include "level/Enemy.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "level/Projectile.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The replacement pair is malloc/free on purpose; GCC sees free() reached from a delete
// whose pointer came from operator new once both are inlined, and takes that for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

// A content template made unkillable and harmless, so the fight never ends.
Trevane::Enemy* Immortal(int kind) {
    Trevane::Enemy* enemy = Trevane::Harness::EnemyTemplate(kind);
    enemy->maxHP = 1e9f;
    enemy->damage = 0.0f;
    return enemy;
}

TEST(LevelFrame, SteadyStateFramesDoNotAllocate) {
    Trevane::Harness::Session session({.width = 800, .height = 600, .seed = 7});
    session.BuildBare();
    Olvesk::GameKit::Settings::SetVibration(false);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 1.6f, -4});
    cam->AddComponent<Engine::Camera>();

    GameObject::Create("Level")->AddComponent<Trevane::LevelController>()->SetEnabled(false);
    GameObject* playerTemplate = Engine::Templates::Create("Player");
    playerTemplate->AddComponent<Trevane::Player>()->maxHP = 1e9f;
    Engine::Instantiate(*playerTemplate, Vector3{0, -0.5f, 0}, Quaternion::Identity());

    Trevane::Enemy* enemy = Immortal(0);
    Trevane::Enemy* boss = Immortal(4);
    for (int building = 0; building < 8; ++building) {
        const int count = building == 7 ? 1 : 4;
        for (int i = 0; i < count; ++i) {
            const Vector3 pos{static_cast<float>(building) * 19.5f + static_cast<float>(i) * 1.1f - 1.6f, -0.5f, 5.55f};
            Engine::Instantiate(building == 7 ? *boss : *enemy, pos, Quaternion::Identity())->SetSector(building);
        }
    }
    Trevane::Projectile* shot = Trevane::Harness::ProjectileTemplate(Olvesk::GameKit::BoosterTypes::Fire);
    shot->speed = 2.0f;
    shot->liveTime = 1e6f;
    for (int i = 0; i < 16; ++i)
        Engine::Instantiate(*shot, Vector3{static_cast<float>(i) * 0.7f, 3.0f, -20.0f}, Quaternion::LookRotation({0, 1, 0}));

    Olvesk::GameKit::GameController::StartGame();
    session.StepFrames(240);  // warm-up: the fight is on, lists and caches have grown

    const long before = g_allocations.load();
    ASSERT_GT(before, 0) << "the counting operator new is in use";
    session.StepFrames(120);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_FALSE(Trevane::Enemy::Enemies().empty());
    EXPECT_EQ(session.ErrorLines(), "");
}

}  // namespace
