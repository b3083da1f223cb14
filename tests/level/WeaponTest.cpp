// Weapons: the fire rate under a caller that fires every frame, the vibration per shot, the
// aim (what lies under the screen centre, or full range), the projectile of the selected
// booster, the animation trigger and effects, the booster models, and a missing template.

#include <cmath>
#include <vector>

#include "EnemyTestScene.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "level/Weapon.h"

namespace LevelRunTest {
namespace {

using Trevane::Weapon;

// Calls Fire as the player does: every frame (here twice, to show the rate holds).
class Trigger : public Engine::ComponentT<Trigger> {
public:
    Engine::Ref<Weapon> weapon;
    bool holding = true;
    std::vector<float> shotTimes;
    void Update() override {
        if (!holding) return;
        Weapon* w = weapon.Get();
        // Fire's effect is read from nextFire: it moves when a shot goes out and stays put when
        // the call comes too early. Two calls in a frame add at most one entry here, so a double
        // shot would show up as more projectiles than entries.
        const float before = w->nextFire;
        w->Fire();
        w->Fire();
        if (w->nextFire != before) shotTimes.push_back(Engine::Time::GameTime());
    }
};

// Sets up one weapon with an animator, a muzzle and a projectile template for four boosters. Tests
// that fire several shots without stepping time put nextFire back to 0, or the fire delay would
// swallow the later shots.
class WeaponTest : public LevelRunScene {
protected:
    void SetUp() override {
        LevelRunScene::SetUp();
        GameObject* go = GameObject::Create("Pistol");
        go->GetTransform().SetPosition({0, 1.5f, 0});
        // The muzzle sits at (0.3, 1.3, 0.5) in the world, to the side of and below the test
        // camera at (0, 2, 0), so a shot sent along the camera's forward instead of toward the aim
        // point gives a different direction.
        GameObject* muzzle = GameObject::Create("Muzzle", &go->GetTransform());
        muzzle->GetTransform().SetLocalPosition({0.3f, -0.2f, 0.5f});
        auto* anim = go->AddComponent<Engine::Animator>();
        anim->SetRuntimeAnimatorController(controller);
        weapon = go->AddComponent<Weapon>();
        weapon->animator = anim;
        weapon->muzzle = &muzzle->GetTransform();
        // The order is part of the contract: the booster's enum value is the index into this list,
        // so Ice must be at 1 and Acid at 3.
        for (BoosterTypes t : {BoosterTypes::Fire, BoosterTypes::Ice, BoosterTypes::Dirt, BoosterTypes::Acid})
            weapon->projectiles.push_back(ProjectileTemplate(t));
        weapon->muzzleEffect = "MuzzleEffect";
    }

    // Returns an empty list when there are fewer than n + 1 calls, so a missing vibration fails
    // the comparison instead of reading past the end.
    std::vector<Engine::JavaValue> OneShot(size_t n) const {
        auto calls = phone.CallsOf("createOneShot");
        return n < calls.size() ? calls[n].args : std::vector<Engine::JavaValue>{};
    }

    Weapon* weapon = nullptr;
};

TEST_F(WeaponTest, FiringEveryFrameShootsAtOnceThenOncePerFireDelay) {
    auto* trigger = GameObject::Create("Finger")->AddComponent<Trigger>();
    trigger->weapon = weapon;
    RunFor(2.0f);
    const std::vector<float>& shots = trigger->shotTimes;
    ASSERT_GE(shots.size(), 6u);
    EXPECT_LE(shots[0], 2 * kFrame) << "the first call shoots";
    // The gap can't be shorter than fireDelay, but it can be up to a frame longer, because the
    // trigger gets to call only once a frame has begun.
    for (size_t i = 1; i < shots.size(); ++i) {
        const float gap = shots[i] - shots[i - 1];
        EXPECT_GE(gap, weapon->fireDelay - 1e-5f) << i;
        EXPECT_LE(gap, weapon->fireDelay + kFrame + 1e-4f) << "the first frame at least fireDelay later, shot " << i;
    }
    // This counts projectiles still in the scene, so it needs them to outlive the two seconds and
    // to hit nothing.
    EXPECT_EQ(All<Projectile>().size(), shots.size()) << "one projectile per shot, never two in a frame";
    EXPECT_EQ(phone.CountCalls("createOneShot"), static_cast<int>(shots.size()));
}

TEST_F(WeaponTest, EachShotVibratesByTheHapticMultiplier) {
    const struct {
        float multiplier;
        std::int64_t ms;
        std::int32_t amplitude;
    } cases[] = {{1.0f, 10, 10}, {0.15f, 1, 1}, {2.55f, 25, 25}};
    // The phone's call log grows across the cases, so n walks on through it. Duration and
    // amplitude are both 10 times the multiplier, cut down to a whole number: 0.15 gives 1.5 and
    // so 1, and 2.55 gives 25.5 and so 25. Rounding would give 2 and 26.
    size_t n = 0;
    for (const auto& c : cases) {
        weapon->hapticMultiplier = c.multiplier;
        weapon->nextFire = 0.0f;
        weapon->Fire();
        EXPECT_EQ(OneShot(n++), (std::vector<Engine::JavaValue>{c.ms, c.amplitude})) << c.multiplier;
    }
}

TEST_F(WeaponTest, AimsAtWhatLiesUnderTheScreenCentreOrAtFullRange) {
    MakeCamera({0, 2, 0}, {0, 0, 1});
    weapon->spread = 0.0f;
    const Projectile& t = *weapon->CurrentProjectile();
    struct Case {
        const char* name;
        bool wall;
        Vector3 aim;
    };
    // The wall is centred at z = 10 and 1 thick, so its near face, the aim point, is at 9.5.
    const Case cases[] = {
        {"nothing under the centre: Speed x LiveTime ahead of the camera", false, {0, 2, t.Speed() * t.LiveTime()}},
        {"a wall under the centre: its surface", true, {0, 2, 9.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* wall = c.wall ? MakeWall({0, 2, 10}, {20, 20, 1}) : nullptr;
        Engine::Physics::SyncTransforms();  // let queries see the wall
        weapon->nextFire = 0.0f;
        // The new shot is taken from the end of the list, which relies on All returning the latest
        // projectile last; the size check makes sure that exactly one was added.
        std::vector<Projectile*> before = All<Projectile>();
        weapon->Fire();
        std::vector<Projectile*> after = All<Projectile>();
        ASSERT_EQ(after.size(), before.size() + 1);
        Projectile* shot = after.back();
        const Vector3 muzzle = weapon->muzzle->Position();
        EXPECT_NEAR(Vector3::Distance(shot->GetTransform().Position(), muzzle), 0.0f, 1e-5f);
        // The direction runs from the muzzle, not from the camera. For the wall that is (0, 2,
        // 9.5) - (0.3, 1.3, 0.5) = (-0.3, 0.7, 9) before normalising.
        const Vector3 expected = (c.aim - muzzle).Normalized();
        EXPECT_GT(Vector3::Dot(shot->GetTransform().Forward(), expected), 1.0f - 1e-5f)
            << "spread 0 heads exactly for the aim point";
        EXPECT_NEAR(Vector3::Distance(weapon->AimPoint(t.Speed() * t.LiveTime()), c.aim), 0.0f, 1e-3f);
        // Immediate destruction keeps a wall or an old projectile from lying in the way of the
        // next case's aim ray.
        if (wall != nullptr) Engine::DestroyImmediate(wall);
        for (Projectile* p : after) Engine::DestroyImmediate(&p->GetGameObject());
    }
}

TEST_F(WeaponTest, SpreadOffsetsOnlySidewaysAndUpWithinItsWidth) {
    MakeCamera({0, 2, 0}, {0, 0, 1});
    weapon->spread = 0.1f;
    const Vector3 muzzle = weapon->muzzle->Position();
    const Vector3 aimDir = (Vector3{0, 2, 150} - muzzle).Normalized();
    for (int i = 0; i < 20; ++i) {
        weapon->nextFire = 0.0f;
        weapon->Fire();
    }
    for (Projectile* p : All<Projectile>()) {
        // forward = normalize(aimDir + (dx, dy, 0)) with |dx|, |dy| <= spread.
        const Vector3 f = p->GetTransform().Forward();
        // Normalising divided x, y and z by the same length, and z had no offset, so aimDir.z /
        // f.z gives that length back. With aimDir (0, 0, 1) and dx = 0.1, f is about (0.0995, 0,
        // 0.995), the scale is 1.005, and f.x * scale returns 0.1.
        const float scale = aimDir.z / f.z;
        EXPECT_LE(std::fabs(f.x * scale - aimDir.x), 0.1f + 1e-4f);
        EXPECT_LE(std::fabs(f.y * scale - aimDir.y), 0.1f + 1e-4f);
    }
}

TEST_F(WeaponTest, AShotCarriesTheSelectedBoostersProjectileAndTheWeaponsDamage) {
    weapon->damage = 17.0f;
    for (BoosterTypes b : {BoosterTypes::Ice, BoosterTypes::Acid}) {
        GameController::SelectedBooster = b;
        EXPECT_EQ(weapon->CurrentProjectile(), weapon->projectiles[static_cast<size_t>(b)].Get());
        weapon->nextFire = 0.0f;
        weapon->Fire();
        // No step runs between the two shots, so both projectiles and both muzzle effects are
        // still there for the checks below.
        Projectile* shot = All<Projectile>().back();
        EXPECT_EQ(shot->Type(), b);
        EXPECT_EQ(shot->damage, 17.0f);
    }
    EXPECT_TRUE(weapon->animator->GetBool("Fire"));
    const auto flashes = EffectsNamed("MuzzleEffect");
    ASSERT_EQ(flashes.size(), 2u);
    EXPECT_NEAR(Vector3::Distance(flashes[0]->GetTransform().Position(), weapon->muzzle->Position()), 0.0f, 1e-5f);
}

TEST_F(WeaponTest, WithoutATemplateForTheBoosterItSaysSoOnceAndNeverShoots) {
    // The capture must exist before the first Fire, or the one error would be logged outside it.
    Engine::Log::Capture log;
    GameController::SelectedBooster = BoosterTypes::None;
    EXPECT_EQ(weapon->CurrentProjectile(), nullptr);
    weapon->Fire();
    weapon->Fire();
    // Two entries leave Fire and Ice, so Acid's index 3 is now past the end. That has to count as
    // a missing template too, and without a second error message.
    weapon->projectiles.resize(2);
    GameController::SelectedBooster = BoosterTypes::Acid;
    weapon->Fire();
    EXPECT_TRUE(All<Projectile>().empty());
    EXPECT_EQ(phone.CountCalls("createOneShot"), 0) << "no vibration for a shot not fired";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

TEST_F(WeaponTest, ShowsTheSelectedBoostersModelAndEmitsCasingsOnRequest) {
    GameObject* go = GameObject::Create("Rifle");
    GameObject* casings = GameObject::Create("Casings", &go->GetTransform());
    std::vector<GameObject*> models;
    for (const char* name : {"Fire", "Ice", "Dirt", "Acid"})
        models.push_back(GameObject::Create(name, &go->GetTransform()));
    auto* rifle = go->AddComponent<Weapon>();
    // Same index rule as for the projectiles: Dirt is 2, so the third model is the one left active
    // after the step.
    for (GameObject* m : models) rifle->boosters.push_back(m);
    GameController::SelectedBooster = BoosterTypes::Dirt;
    Step();
    for (size_t i = 0; i < models.size(); ++i) EXPECT_EQ(models[i]->ActiveSelf(), i == 2) << i;

    rifle->CasingEffect();  // no spawner: nothing
    auto* spawner = casings->AddComponent<Engine::ParticleSystem>();
    rifle->casingSpawner = spawner;
    // The animation event reaches the same method by its name. One particle in total shows that
    // the earlier call without a spawner was not made up for later.
    rifle->OnAnimationEvent("CasingEffect");
    EXPECT_EQ(spawner->ParticleCount(), 1);
}

}  // namespace
}  // namespace LevelRunTest
