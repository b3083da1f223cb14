#pragma once
// MenuWeapon: one weapon model held by the menu character, carrying one attachment model per
// booster. Set shows the attachment of the chosen booster and hides the others.
//
// Ownership: `boosters` are non-owning handles to child objects of the scene, in
// BoosterTypes order; a missing entry is skipped.

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "flow/BoosterTypes.h"

namespace Trevane {

class MenuWeapon : public Engine::ComponentT<MenuWeapon> {
public:
    using BoosterTypes = Olvesk::GameKit::BoosterTypes;

    // Attachment i is shown exactly when i is the booster's value; None hides all.
    void Set(BoosterTypes booster);

    std::vector<Engine::Ref<Engine::GameObject>> boosters;
};

}  // namespace Trevane
