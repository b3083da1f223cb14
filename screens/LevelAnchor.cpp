/*
 * A derived class that overrides OnEnable or OnDisable must call the base version too, or the
 * LevelChanged subscription is not made or not removed.
 */
#include "screens/LevelAnchor.h"

#include "level/LevelController.h"

namespace Olvesk::GameKit {

void LevelAnchor::OnEnable() {
    subscription =
        LevelController::onLevelChanged.Add(this, [this](LevelController& controller) { LevelChanged(controller); });
}

void LevelAnchor::OnDisable() {
    LevelController::onLevelChanged.Remove(subscription);
    subscription = 0;
}

void LevelAnchor::LevelChanged(LevelController& /*controller*/) {}

}  // namespace Olvesk::GameKit
