/*
 * Shows the chosen weapon on the menu character and makes it run off. SelectWeapon sets the
 * animator pose and the visible gun, Run latches the running flag, and from then on Update speeds
 * the character up along its forward direction.
 */
#include "screens/MenuPlayer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Trevane {

void MenuPlayer::SelectWeapon(WeaponTypes weaponID, BoosterTypes boosterID) {
    if (Engine::Animator* a = animator.Get()) {
        a->SetBool("Pistol", weaponID == WeaponTypes::Pistol);
        // The shotgun shares the rifle pose; with no weapon both flags are false.
        a->SetBool("Rifle", weaponID == WeaponTypes::Rifle || weaponID == WeaponTypes::Shotgun);
    }
    const int chosen = static_cast<int>(weaponID);
    for (std::size_t i = 0; i < guns.size(); ++i) {
        MenuWeapon* gun = guns[i].Get();
        if (!gun) continue;
        // The gun's list position must equal its enum value; None matches no position and hides
        // them all.
        gun->GetGameObject().SetActive(static_cast<int>(i) == chosen);
        gun->Set(boosterID);
    }
}

void MenuPlayer::Run() {
    // A repeated call must not fire the trigger again.
    if (running) return;
    running = true;
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Run");
}

void MenuPlayer::Update() {
    if (!running) return;
    const float dt = Engine::Time::DeltaTime();
    // Each frame closes a share of the gap to full speed: accel 2 and a 0.05 s frame close a tenth
    // of it.
    currentSpeed = Engine::Mathf::Lerp(currentSpeed, speed, Engine::Mathf::Clamp01(accel * dt));
    Engine::Transform& t = GetTransform();
    t.SetPosition(t.Position() + t.Forward() * (currentSpeed * dt));
}

void MenuPlayer::OnAnimationEvent(std::string_view name) {
    if (name == "Footstep") Footstep();
}

void MenuPlayer::Footstep() {
    if (Olvesk::GameKit::SoundEmitter* emitter = footsteps.Get()) emitter->Play();
}

}  // namespace Trevane
