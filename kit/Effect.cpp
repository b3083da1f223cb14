/*
 * Ties an effect copy's life to the scene: Awake schedules its removal, enabling and disabling
 * move EffectSpawner's counter by one, and destruction raises onDestroy.
 */
#include "kit/Effect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "kit/EffectSpawner.h"

namespace Olvesk::GameKit {

void Effect::InstantiateEffect(std::string_view id) {
    EffectSpawner::SpawnEffect(id, GetTransform().Position(), Engine::Quaternion::Identity());
}

void Effect::Awake() {
    if (destroyTime != 0.0f) Engine::Destroy(&GetGameObject(), destroyTime);
}

void Effect::OnEnable() {
    // important must not change while the copy is enabled, or this +1 and the -1 in OnDisable no
    // longer cancel out.
    if (!important) EffectSpawner::SetEffectsCounts(EffectSpawner::EffectsCounts() + 1);
}

void Effect::OnDisable() {
    if (!important) EffectSpawner::SetEffectsCounts(EffectSpawner::EffectsCounts() - 1);
}

void Effect::OnDestroy() {
    if (!quitting) onDestroy.Invoke();
}

void Effect::OnApplicationQuit() { quitting = true; }

}  // namespace Olvesk::GameKit
