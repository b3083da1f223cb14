#pragma once
// MergeEffect: the short show in the menu that merges the chosen weapon with the chosen
// booster. StartMerge shows the two models, sets the "Merge" trigger, plays the merge sound
// from its start and the booster's overlay ("Booster_" + number); 2.2 s later (game time)
// the device vibrates and mergeDone is raised; at 3 s everything is hidden and Playing ends.
//
// A second StartMerge during a sequence restarts the show and runs a second timeline; the
// first one is not stopped and still raises and hides at its own times.
//
// Ownership: all references are non-owning handles to objects of the scene.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "flow/BoosterTypes.h"
#include "flow/WeaponTypes.h"

namespace Trevane {

class MergeEffect : public Engine::ComponentT<MergeEffect> {
public:
    using WeaponTypes = Olvesk::GameKit::WeaponTypes;
    using BoosterTypes = Olvesk::GameKit::BoosterTypes;
    // Raised at the moment of the merge; parameterless.
    using MergeDone = Engine::Event<>;

    static constexpr float MergeMoment = 2.2f;  // seconds after StartMerge
    static constexpr float SequenceLength = 3.0f;

    void StartMerge(WeaponTypes weaponType, BoosterTypes boosterType);
    bool Playing() const { return playing; }

    Engine::Ref<Engine::Animator> animator;
    std::vector<Engine::Ref<Engine::GameObject>> guns;      // WeaponTypes order
    std::vector<Engine::Ref<Engine::GameObject>> boosters;  // BoosterTypes order
    Engine::Ref<Engine::Animator> uiEffect;
    Engine::Ref<Engine::AudioSource> mergeSound;
    MergeDone mergeDone;

private:
    void Hide();
    Engine::Routine MergeSequence();

    bool playing = false;
};

}  // namespace Trevane
