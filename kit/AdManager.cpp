#include "kit/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Olvesk::GameKit {

AdManager* AdManager::Instance() { return instance_.Get(); }

void AdManager::SkipRewarded() {
    if (rewardedCallback) rewardedCallback(false);
}

void AdManager::RewardedComplete() {
    if (rewardedCallback) rewardedCallback(true);
}

void AdManager::Awake() {
    if (AdManager* first = instance_.Get(); first && first != this) {
        Engine::DestroyImmediate(&GetGameObject());
        return;
    }
    instance_.Set(this);
    GetTransform().SetParent(nullptr);
    Engine::DontDestroyOnLoad(&GetGameObject());
}

void AdManager::OnDestroy() {
    // The run's instance goes only with its world; a new world starts without one.
    instance_.ClearIf(this);
}

}  // namespace Olvesk::GameKit
