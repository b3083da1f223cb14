// A running level at its largest, out of the content's templates on the harness: 8 buildings,
// 4 enemies in each of the first seven and the boss alone on the last (29 enemies), a player
// with the fight on in the first building, and projectiles in flight, stepped headless at 60
// frames per second. Reports the cost of one frame and the heap allocations per frame in
// steady state (projectiles flying, enemies walking and fighting; no new shots).
//
// BM_LevelFrame/0   no projectiles
// BM_LevelFrame/16  16 projectiles in flight
// BM_LevelFrame/64  64 projectiles in flight

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "flow/Settings.h"
#include "harness/Bot.h"
#include "harness/ContentTemplates.h"
#include "harness/FightScene.h"
#include "harness/Session.h"
#include "level/Enemy.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "level/Projectile.h"

#include "tests/support/CountingNew.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
using Olvesk::GameKit::GameController;

void BM_LevelFrame(benchmark::State& state) {
    {
        Trevane::Harness::Session session({.width = 800, .height = 600, .seed = 7});
        session.BuildBare();
        Olvesk::GameKit::Settings::SetVibration(false);  // the enemies' hits need no vibrator

        Trevane::Harness::BuildFightScene(static_cast<int>(state.range(0)));
        session.StepFrames(240);  // warm-up: the fight is on, lists and caches have grown

        long allocations = 0;
        std::int64_t frames = 0;
        for (auto _ : state) {
            const long before = g_allocations.load(std::memory_order_relaxed);
            session.StepFrames(1);
            allocations += g_allocations.load(std::memory_order_relaxed) - before;
            ++frames;
        }
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
        state.counters["enemies"] = static_cast<double>(Trevane::Enemy::Enemies().size());
    }
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- the real content's level, fighting ----
//
// BM_ContentLevel/18: the content's level at index 18 built headless through the harness
// (8 buildings, 29 enemies with the boss), the bot holding the joystick on the nearest enemy
// once enemies are close, and 100 shots in flight. Everyone is made unkillable and the enemies
// harmless once the fight is on, so every frame measured is a fighting frame. One iteration is
// one frame.

namespace {

// Actor keeps its health protected; a benchmark may reach it the usual way.
struct Health : Trevane::Actor {
    static void Set(Trevane::Actor& a, float hp) {
        a.maxHP = hp;
        a.*(&Health::hp) = hp;
    }
};

void BM_ContentLevel(benchmark::State& state) {
    Trevane::Harness::Session session({.seed = 7});
    // The pair a player brings from the menu, so the player's weapon fires.
    GameController::SelectedWeapon = Olvesk::GameKit::WeaponTypes::Rifle;
    GameController::SelectedBooster = Olvesk::GameKit::BoosterTypes::Fire;
    session.BuildLevel(static_cast<int>(state.range(0)), 42);
    Olvesk::GameKit::Settings::SetVibration(false);  // the desktop vibrator stand-in is not the game's cost
    Trevane::Harness::Bot bot({.seed = 1, .attempts = 1000});
    auto frame = [&] {
        bot.BeforeFrame();
        session.StepFrames(1);
    };
    int budget = 60 * 120;
    while (!Trevane::Player::EnemiesClose() && budget-- > 0) frame();
    if (!Trevane::Player::EnemiesClose()) {
        state.SkipWithError("the fight never started");
        return;
    }
    for (Trevane::Enemy* e : Trevane::Enemy::Enemies()) {
        Health::Set(*e, 1e9f);
        e->damage = 0.0f;
    }
    if (Trevane::Player* p = Trevane::Player::Instance()) Health::Set(*p, 1e9f);
    Trevane::Projectile* shot = Trevane::Harness::ProjectileTemplate(Olvesk::GameKit::BoosterTypes::Fire);
    const float keepSpeed = shot->speed, keepLife = shot->liveTime;
    shot->speed = 2.0f;
    shot->liveTime = 1e6f;
    const Vector3 above = Trevane::Player::Instance()->GetTransform().Position() + Vector3{0, 30, 0};
    for (int i = 0; i < 100; ++i)
        Engine::Instantiate(*shot,
                            above + Vector3{static_cast<float>(i % 10) * 0.7f, 0, static_cast<float>(i / 10) * 0.7f},
                            Quaternion::LookRotation({0, 1, 0}));
    shot->speed = keepSpeed;
    shot->liveTime = keepLife;
    for (int i = 0; i < 240; ++i) frame();  // warm-up: lists and caches have grown

    long allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        frame();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    std::vector<Trevane::Projectile*> shots;
    Engine::FindObjectsOfType(shots);
    state.counters["errors"] = static_cast<double>(session.Log().Count(Engine::LogLevel::Error));
    if (!session.ErrorLines().empty()) std::fprintf(stderr, "%s\n", session.ErrorLines().c_str());
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["enemies"] = static_cast<double>(Trevane::Enemy::Enemies().size());
    state.counters["shots"] = static_cast<double>(shots.size());
    state.counters["fighting"] = Trevane::Player::EnemiesClose() ? 1 : 0;
}
BENCHMARK(BM_ContentLevel)->Arg(18)->Unit(benchmark::kMicrosecond);

}  // namespace
