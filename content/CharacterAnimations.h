#pragma once
// CharacterAnimations: the procedural state machines of the game's figures. Each controller
// is built once per install and shared by every animator that runs it.
//
//   Enemy      on the enemy's model; children "ArmL", "ArmR" swing, the model itself falls.
//              Float "Speed" (0..1) walks; triggers "Attack_0".."Attack_1" swing the arms,
//              "Death_0".."Death_3" fall forwards, backwards, left or right and stay down.
//   Weapon     on a weapon; its child "Model" kicks back on the trigger "Fire" and calls
//              CasingEffect a moment later.
//   MenuHero   the menu character: bools "Pistol" / "Rifle" raise the arms to hold a gun,
//              trigger "Run" runs (with "Footstep" events), trigger "Merge" is accepted.
//   MergeShow  the merge stage: trigger "Merge" spins and pulses the stage ("Stage").
//   BoosterFlash the merge overlay: triggers "Booster_0".."Booster_3" pulse its scale.

#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Trevane::Content {

class CharacterAnimations {
public:
    static std::shared_ptr<Engine::AnimatorController> Enemy();
    static std::shared_ptr<Engine::AnimatorController> Weapon();
    static std::shared_ptr<Engine::AnimatorController> MenuHero();
    static std::shared_ptr<Engine::AnimatorController> MergeShow();
    static std::shared_ptr<Engine::AnimatorController> BoosterFlash();
};

}  // namespace Trevane::Content
