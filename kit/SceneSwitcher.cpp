/*
 * Waits in a routine, then lets SceneManagement pick the scene, so the last scene loads itself
 * again.
 */
#include "kit/SceneSwitcher.h"

#include "kit/SceneManagement.h"

namespace Olvesk::GameKit {

void SceneSwitcher::Start() { StartRoutine(SwitchAfterDelay()); }

Engine::Routine SceneSwitcher::SwitchAfterDelay() {
    co_await Engine::WaitForSeconds(delay);
    Utils::SceneManagement::LoadSceneNext();
}

}  // namespace Olvesk::GameKit
