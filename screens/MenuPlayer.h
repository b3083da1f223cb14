#pragma once
// MenuPlayer: the character standing in the menu scene. It takes up the merged weapon
// (SelectWeapon shows that gun with its booster attachment and sets the holding pose) and,
// once Run is called, runs off along its forward direction, easing up to `speed`.
// Footstep is called by the character's animation events ("Footstep").
//
// Ownership: every reference is a non-owning handle to a component of the scene.

#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "flow/BoosterTypes.h"
#include "flow/WeaponTypes.h"
#include "kit/SoundEmitter.h"
#include "screens/MenuWeapon.h"

namespace Trevane {

class MenuPlayer : public Engine::ComponentT<MenuPlayer> {
public:
    using WeaponTypes = Olvesk::GameKit::WeaponTypes;
    using BoosterTypes = Olvesk::GameKit::BoosterTypes;

    // Animation booleans "Pistol" (pistol) and "Rifle" (rifle or shotgun); gun i shown
    // exactly when i is weaponID, each gun set to boosterID.
    void SelectWeapon(WeaponTypes weaponID, BoosterTypes boosterID);
    // Sets the "Run" trigger and starts running; later calls do nothing.
    void Run();

    float CurrentSpeed() const { return currentSpeed; }
    bool Running() const { return running; }

    void Update() override;
    void OnAnimationEvent(std::string_view name) override;

    Engine::Ref<Engine::Animator> animator;
    float speed = 6.0f;                         // units per second reached after Run
    float accel = 4.0f;                         // per second: how fast currentSpeed closes on speed
    std::vector<Engine::Ref<MenuWeapon>> guns;  // WeaponTypes order
    Engine::Ref<Olvesk::GameKit::SoundEmitter> footsteps;

private:
    void Footstep();

    float currentSpeed = 0.0f;
    bool running = false;
};

}  // namespace Trevane
