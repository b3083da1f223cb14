/*
 * Passes each level-changed event to the virtual LevelChanged while enabled. A derived class that
 * overrides OnEnable or OnDisable must call the base version, or the subscription is never made or
 * never removed.
 */
#include "screens/LevelAnchor.h"

#include "level/LevelController.h"

namespace Olvesk::GameKit {

void LevelAnchor::OnEnable() {
    subscription = Trevane::LevelController::onLevelChanged.Add(
        this, [this](Trevane::LevelController& controller) { LevelChanged(controller); });
}

void LevelAnchor::OnDisable() {
    Trevane::LevelController::onLevelChanged.Remove(subscription);
    subscription = 0;
}

void LevelAnchor::LevelChanged(Trevane::LevelController& /*controller*/) {}

}  // namespace Olvesk::GameKit
