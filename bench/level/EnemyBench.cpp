// A running level at its largest: 8 buildings, 4 enemies in each of the first seven and the boss
// alone on the last (29 enemies), a player with
// the fight on in the first building, and projectiles in flight, stepped headless at 60
// frames per second. Reports the cost of one frame and the heap allocations per frame in
// steady state (projectiles flying, enemies walking and fighting; no new shots).
//
// BM_LevelFrame/0   no projectiles
// BM_LevelFrame/16  16 projectiles in flight
// BM_LevelFrame/64  64 projectiles in flight

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "flow/SaveLoad.h"
#include "flow/Settings.h"
#include "level/Enemy.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "level/Projectile.h"
#include "screens/GameUI.h"

namespace {
std::atomic<long> g_allocations{0};
}

// GCC pairs this malloc with the frees below only across the whole program.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
using Olvesk::GameKit::GameController;

void ResetStatics() {
    Trevane::Enemy::ResetRegistry();
    Trevane::Player::ResetStatics();
    Trevane::LevelController::ResetStatics();
    Trevane::GameUI::ResetStatics();
    GameController::ResetState();
    Olvesk::GameKit::SaveLoad::ResetState();
    Olvesk::GameKit::Settings::ResetState();
}

Trevane::Enemy* EnemyTemplate() {
    GameObject* root = Engine::Templates::Create("Enemy");
    root->SetLayer(Engine::LayerMask::kEntity);
    auto* body = root->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    auto* box = root->AddComponent<Engine::BoxCollider>();
    box->SetSize({1, 2, 1});
    box->SetCenter({0, 1, 0});
    GameObject* model = GameObject::Create("Model", &root->GetTransform());
    GameObject::Create("Head", &model->GetTransform())->GetTransform().SetLocalPosition({0, 1.7f, 0});
    GameObject* canvas = GameObject::Create("Canvas", &root->GetTransform());
    auto* enemy = root->AddComponent<Trevane::Enemy>();
    enemy->rigid = body;
    enemy->coll = box;
    enemy->canvas = &canvas->GetTransform();
    enemy->maxHP = 1e9f;
    enemy->damage = 0.0f;
    return enemy;
}

Trevane::Projectile* ProjectileTemplate() {
    GameObject* root = Engine::Templates::Create("Shot");
    root->SetLayer(9);
    auto* body = root->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    root->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
    auto* p = root->AddComponent<Trevane::Projectile>();
    p->rigid = body;
    p->speed = 2.0f;
    p->liveTime = 1e6f;
    return p;
}

void BM_LevelFrame(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "trevane-bench-enemies";
    std::filesystem::create_directories(dir);
    setenv("TREVANE_DATA_DIR", dir.string().c_str(), 1);
    ResetStatics();
    {
        Engine::App app(Engine::AppConfig{.headless = true, .width = 800, .height = 600});
        Engine::Random::InitState(7);
        Olvesk::GameKit::SaveLoad::Init();
        Olvesk::GameKit::Settings::SetVibration(false);  // the enemies' hits need no vibrator
        GameController::Init();

        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 1.6f, -4});
        cam->AddComponent<Engine::Camera>();

        auto* level = GameObject::Create("Level")->AddComponent<Trevane::LevelController>();
        level->SetEnabled(false);  // publishes the sector; no generator in this scene
        GameObject* playerTemplate = Engine::Templates::Create("Player");
        playerTemplate->AddComponent<Trevane::Player>()->maxHP = 1e9f;
        Engine::Instantiate(*playerTemplate, Vector3{0, -0.5f, 0}, Quaternion::Identity());

        Trevane::Enemy* enemy = EnemyTemplate();
        for (int building = 0; building < 8; ++building) {
            const int count = building == 7 ? 1 : 4;
            for (int i = 0; i < count; ++i) {
                const Vector3 pos{static_cast<float>(building) * 19.5f + static_cast<float>(i) * 1.1f - 1.6f, -0.5f,
                                  5.55f};
                Engine::Instantiate(*enemy, pos, Quaternion::Identity())->SetSector(building);
            }
        }
        Trevane::Projectile* shot = ProjectileTemplate();
        for (int i = 0; i < state.range(0); ++i)
            Engine::Instantiate(*shot, Vector3{static_cast<float>(i) * 0.7f, 3.0f, -20.0f},
                                Quaternion::LookRotation({0, 1, 0}));

        GameController::StartGame();
        app.Run(240, 1.0f / 60.0f);  // warm-up: the fight is on, lists and caches have grown

        long allocations = 0;
        std::int64_t frames = 0;
        for (auto _ : state) {
            const long before = g_allocations.load(std::memory_order_relaxed);
            app.Step(1.0f / 60.0f);
            allocations += g_allocations.load(std::memory_order_relaxed) - before;
            ++frames;
        }
        state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
        state.counters["enemies"] = static_cast<double>(Trevane::Enemy::Enemies().size());
    }
    ResetStatics();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    unsetenv("TREVANE_DATA_DIR");
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
