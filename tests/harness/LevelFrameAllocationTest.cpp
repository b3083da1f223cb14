// A level frame in steady state must not allocate: the fight out of the content's templates
// (enemies in every building, the boss, shots in flight), rendered headless, watched by a
// counting global operator new after a warm-up.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/platform/AndroidBridgeDesktop.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "flow/Settings.h"
#include "harness/Bot.h"
#include "harness/ContentTemplates.h"
#include "harness/FightScene.h"
#include "harness/Session.h"
#include "kit/EffectSpawner.h"
#include "level/Enemy.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "level/Projectile.h"
#include "level/Weapon.h"

#include "tests/support/CountingNew.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

TEST(LevelFrame, SteadyStateFramesDoNotAllocate) {
    Trevane::Harness::Session session({.width = 800, .height = 600, .seed = 7});
    session.BuildBare();
    Olvesk::GameKit::Settings::SetVibration(false);

    Trevane::Harness::BuildFightScene(16);
    session.StepFrames(240);  // warm-up: the fight is on, lists and caches have grown

    const long before = g_allocations.load();
    ASSERT_GT(before, 0) << "the counting operator new is in use";
    session.StepFrames(120);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_FALSE(Trevane::Enemy::Enemies().empty());
    EXPECT_EQ(session.ErrorLines(), "");
}

// Actor keeps its health protected; a test may reach it the usual way.
struct Health : Trevane::Actor {
    static void Set(Trevane::Actor& a, float hp) {
        a.maxHP = hp;
        a.*(&Health::hp) = hp;
    }
};

double EnemyHealth() {
    double sum = 0.0;
    for (const Trevane::Enemy* e : Trevane::Enemy::Enemies()) sum += e->HP();
    return sum;
}

// Puts the bridge back to the platform default once everything using the device is gone.
struct DefaultBridgeAtExit {
    ~DefaultBridgeAtExit() { Engine::AndroidBridge::SetCurrent(nullptr); }
};

// Firing in the real content's largest level: every shot instantiates a projectile and a
// muzzle flash, every hit a hit effect and the booster's effect on the enemy, and each goes
// again after its lifetime; with vibration on, every shot also asks the (desktop) phone's
// vibrator for an effect. Once the first of each have come and gone, that traffic must
// take nothing from the heap.
void ExpectFiringAndHittingDoNotAllocate(bool vibration) {
    DefaultBridgeAtExit restoreBridge;
    long rumbles = 0;
    Engine::AndroidBridgeDesktop device({}, [&rumbles](float, std::uint32_t) { ++rumbles; });
    Engine::AndroidBridge::SetCurrent(&device);

    Trevane::Harness::Session session({.seed = 7});
    Olvesk::GameKit::GameController::SelectedWeapon = Olvesk::GameKit::WeaponTypes::Rifle;
    Olvesk::GameKit::GameController::SelectedBooster = Olvesk::GameKit::BoosterTypes::Fire;
    session.BuildLevel(18, 42);
    Olvesk::GameKit::Settings::SetVibration(vibration);
    Trevane::Harness::Bot bot({.seed = 1, .attempts = 1000});
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            bot.BeforeFrame();
            session.StepFrames(1);
        }
    };
    for (int budget = 60 * 120; !Trevane::Player::EnemiesClose() && budget > 0; --budget) frames(1);
    ASSERT_TRUE(Trevane::Player::EnemiesClose()) << "the fight never started";
    for (Trevane::Enemy* e : Trevane::Enemy::Enemies()) {
        Health::Set(*e, 1e6f);  // small enough that a hit shows in a float
        e->damage = 0.0f;
    }
    Trevane::Player* player = Trevane::Player::Instance();
    ASSERT_NE(player, nullptr);
    Health::Set(*player, 1e9f);
    frames(600);  // warm-up: shots, flashes and hit effects have come and gone

    const Trevane::Weapon* weapon = player->CurrentWeapon();
    ASSERT_NE(weapon, nullptr);
    const float firstShotDue = weapon->nextFire;
    const double healthBefore = EnemyHealth();
    const long rumblesBefore = rumbles;
    const long before = g_allocations.load();
    frames(300);
    const long allocations = g_allocations.load() - before;
    const float shots = (weapon->nextFire - firstShotDue) / weapon->fireDelay;
    const float perShot = static_cast<float>(allocations) / shots;
    EXPECT_EQ(allocations, 0) << "about " << perShot << " per shot";
    EXPECT_GT(shots, 20.0f) << "the rifle kept firing";
    if (vibration)
        EXPECT_GT(rumbles - rumblesBefore, 20) << "every shot vibrates";
    else
        EXPECT_EQ(rumbles, 0);
    EXPECT_LT(EnemyHealth(), healthBefore) << "shots hit enemies";
    EXPECT_GT(Olvesk::GameKit::EffectSpawner::EffectsCounts(), 0) << "effects are alive";
    EXPECT_TRUE(Trevane::Player::EnemiesClose());
    EXPECT_EQ(session.ErrorLines(), "");
}

TEST(LevelFrame, FiringAndHittingDoNotAllocate) { ExpectFiringAndHittingDoNotAllocate(false); }

TEST(LevelFrame, FiringAndHittingWithVibrationDoNotAllocate) { ExpectFiringAndHittingDoNotAllocate(true); }

}  // namespace
