/*
 * Turns a held trigger into timed shots. Fire checks the clock, copies the selected template at
 * the muzzle and steers the copy towards AimPoint, so shots leave the barrel yet converge on the
 * centre of the view. SelectedBooster picks both the attachment shown by Start and the template
 * from CurrentProjectile, so the two arrays must share one order. Awake has to set the mask before
 * AimPoint casts its ray.
 */
#include "level/Weapon.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "kit/EffectSpawner.h"
#include "kit/Haptic.h"
#include "kit/Utils.h"
#include "kit/UtilsCamera.h"
#include "level/Projectile.h"

namespace Trevane {

using Engine::Vector3;
using Olvesk::GameKit::GameController;

void Weapon::Awake() { mask = Engine::LayerMask::GetMask("Default", "Entity"); }

void Weapon::Start() {
    const int selected = static_cast<int>(GameController::SelectedBooster);
    for (std::size_t i = 0; i < boosters.size(); ++i) {
        if (Engine::GameObject* model = boosters[i].Get()) model->SetActive(static_cast<int>(i) == selected);
    }
}

Projectile* Weapon::CurrentProjectile() const {
    const int index = static_cast<int>(GameController::SelectedBooster);
    if (index < 0 || index >= static_cast<int>(projectiles.size())) return nullptr;
    return projectiles[static_cast<std::size_t>(index)].Get();
}

Vector3 Weapon::AimPoint(float range) const {
    const Engine::Camera* camera = Olvesk::GameKit::Utils::Helpers::MainCamera();
    if (camera == nullptr) {
        const Engine::Transform* m = muzzle.Get();
        return m != nullptr ? m->Position() + m->Forward() * range : GetTransform().Position();
    }
    const Engine::Transform& view = camera->GetTransform();
    const Vector3 origin = view.Position();
    const Vector3 forward = view.Forward();
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(origin, forward, hit, range, mask)) return hit.point;
    return origin + forward * range;
}

void Weapon::Fire() {
    const float now = Engine::Time::GameTime();
    if (now < nextFire) return;

    Projectile* templ = CurrentProjectile();
    Engine::Transform* m = muzzle.Get();
    // Returning here comes before the vibration and the new nextFire, so a weapon that cannot
    // shoot gives no feedback.
    if (templ == nullptr || m == nullptr) {
        // A level started without a booster choice, or a weapon set up without its template:
        // say so once and stay silent rather than shoot nothing every frame.
        if (!reportedMissing) {
            reportedMissing = true;
            Engine::Log::Error(templ == nullptr
                                   ? "Weapon " + GetGameObject().Name() + ": no projectile for the selected booster"
                                   : "Weapon " + GetGameObject().Name() + ": no muzzle");
        }
        return;
    }

    // The cast drops the fraction: a multiplier of 1.0 gives 10, and 0.25 gives 2.
    const int n = static_cast<int>(hapticMultiplier * 10.0f);
    Olvesk::GameKit::Haptic::Vibrate(n, n, impactStyle);

    // Counted from now, not from the old nextFire, so idle time never builds up into a burst. With
    // a delay of 0.3, a shot at 10.0 blocks calls until 10.3.
    nextFire = now + fireDelay;

    const Vector3 muzzlePos = m->Position();
    const Engine::Quaternion muzzleRot = m->Rotation();
    Projectile* shot = Engine::Instantiate(*templ, muzzlePos, muzzleRot);

    // The farthest the shot can fly in its lifetime: 30 units per second for 5 seconds gives 150.
    const float range = templ->Speed() * templ->LiveTime();
    const Vector3 aim = AimPoint(range);
    Vector3 dir = (aim - m->Position()).Normalized();
    const Vector3 offset = Olvesk::GameKit::Utils::RandomVector(-spread, spread);
    // The offset is added to a unit vector, so a spread of 0.1 turns the shot by at most about 5.7
    // degrees per axis.
    dir.x += offset.x;
    dir.y += offset.y;

    if (shot != nullptr) {
        shot->GetTransform().SetForward(dir);
        shot->Set(damage);
    }

    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Fire");

    Olvesk::GameKit::EffectSpawner::SpawnEffect(muzzleEffect, muzzlePos, muzzleRot);
}

void Weapon::CasingEffect() {
    if (Engine::ParticleSystem* casings = casingSpawner.Get()) casings->Emit(1);
}

void Weapon::OnAnimationEvent(std::string_view name) {
    if (name == "CasingEffect") CasingEffect();
}

}  // namespace Trevane
