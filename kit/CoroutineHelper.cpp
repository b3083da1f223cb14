/*
 * Finds or creates the shared host on demand; whichever step succeeds stores its result in the
 * slot, so later calls skip the scene search while that host lives.
 */
#include "kit/CoroutineHelper.h"

#include "engine/core/GameObject.h"

namespace Olvesk::GameKit {

CoroutineHelper* CoroutineHelper::Instance() {
    if (CoroutineHelper* live = instance.Get()) return live;
    if (CoroutineHelper* found = Engine::FindObjectOfType<CoroutineHelper>()) {
        instance.Set(found);
        return found;
    }
    Engine::GameObject* host = Engine::GameObject::Create(kHostName);
    if (!host) return nullptr;  // no engine running
    CoroutineHelper* helper = host->AddComponent<CoroutineHelper>();
    instance.Set(helper);
    Engine::DontDestroyOnLoad(host);
    return helper;
}

}  // namespace Olvesk::GameKit
