/*
 * Filters entering colliders, raises the scene's actions, then lets the virtual OnPickUp dispose
 * of the object.
 */
#include "screens/PickUp.h"

#include "engine/core/Object.h"
#include "flow/GameController.h"
#include "kit/Utils.h"

namespace Olvesk::GameKit {

void PickUp::OnTriggerEnter(Engine::Collider& other) {
    if (taken) return;
    if (GameController::GameState() != GameStates::Game) return;
    if (!Utils::CompareTags(other.GetTransform(), tags)) return;
    onPickUp.Invoke();
    OnPickUp(other);
}

// An override that skips this body leaves taken false, so the pick-up stays collectable.
void PickUp::OnPickUp(Engine::Collider& /*other*/) {
    taken = true;
    Engine::Destroy(&GetGameObject());
}

}  // namespace Olvesk::GameKit
