#pragma once
// Weapon: the component on each weapon model the player carries. Fire() is called every frame
// the player wants to shoot; the weapon keeps its own rate (one shot per fireDelay of game
// time) and on each shot vibrates, copies the projectile template of the selected booster at
// the muzzle, aims it at what lies under the centre of the camera's view (or at full range
// when nothing does) with a little random spread, plays "Fire" and spawns the muzzle effect.
//
// Ownership: the templates, models, animator and muzzle belong to the scene; the weapon holds
// handles only. Fired copies belong to the scene.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "kit/ImpactStyle.h"

namespace Trevane {

class Projectile;

class Weapon : public Engine::ComponentT<Weapon> {
public:
    // Scene-configured; designers override the defaults per weapon.
    Engine::Ref<Engine::Animator> animator;                 // gets the trigger "Fire" per shot
    Engine::Ref<Engine::Transform> muzzle;                  // where shots and the muzzle effect appear
    std::vector<Engine::Ref<Projectile>> projectiles;       // templates by BoosterTypes value
    float damage = 10.0f;                                   // per projectile
    float fireDelay = 0.3f;                                 // seconds between shots, at least
    float spread = 0.1f;                                    // half-width of the random offset
    float hapticMultiplier = 1.0f;                          // x10 = vibration ms and amplitude
    std::string muzzleEffect;                               // effect name; empty for none
    Engine::Ref<Engine::ParticleSystem> casingSpawner;      // optional
    std::vector<Engine::Ref<Engine::GameObject>> boosters;  // attachment models by BoosterTypes
    float nextFire = 0.0f;                                  // game time of the earliest next shot
    Olvesk::GameKit::ImpactStyle impactStyle = Olvesk::GameKit::ImpactStyle::Light;  // iOS only

    // Shoots if the weapon is ready; otherwise does nothing. Without a projectile template for
    // the selected booster (or without a muzzle) it logs one error line and never shoots.
    void Fire();
    // Emits one spent casing from casingSpawner, if set. Bound to animation events.
    void CasingEffect();
    // The template of the selected booster, or null when there is none for it.
    Projectile* CurrentProjectile() const;

    // Where a shot fired now would head for: what lies under the centre of the main camera's
    // view within range, or the point at full range along it. Without a main camera, the point
    // at full range along the muzzle's forward axis.
    Engine::Vector3 AimPoint(float range) const;

    void OnAnimationEvent(std::string_view name) override;

protected:
    void Awake() override;
    void Start() override;

private:
    std::uint32_t mask = 0;  // "Default" | "Entity"
    bool reportedMissing = false;
};

}  // namespace Trevane
