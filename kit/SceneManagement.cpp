/*
 * Turns requests such as next, previous or restart into a build-list index and passes it to the
 * engine. Immediate loads go through Load and background loads through LoadAsync, and both clamp
 * the index first. No state is kept here: the active scene and the scene count are asked for on
 * each call.
 */
#include "kit/SceneManagement.h"

#include "engine/core/SceneManager.h"

namespace Olvesk::GameKit::Utils {

using Engine::SceneManager;

// Changes the caller's variable in place. With 5 scenes, -1 becomes 0 and 5 becomes 4; the list
// must hold at least one scene.
void SceneManagement::ValidateBuildIndex(int& index) {
    if (index < 0)
        index = 0;
    else if (index >= SceneManager::SceneCountInBuildSettings())
        index = SceneManager::SceneCountInBuildSettings() - 1;
}

void SceneManagement::Load(int buildIndex) {
    ValidateBuildIndex(buildIndex);
    SceneManager::LoadScene(buildIndex);
}

std::shared_ptr<Engine::AsyncOperation> SceneManagement::LoadAsync(int buildIndex) {
    ValidateBuildIndex(buildIndex);
    return SceneManager::LoadSceneAsync(buildIndex);
}

int SceneManagement::GetActiveSceneIndex() { return SceneManager::GetActiveScene().buildIndex; }

// With 5 scenes this is true at index 4.
bool SceneManagement::IsLastScene() { return SceneManager::SceneCountInBuildSettings() == GetActiveSceneIndex() + 1; }

void SceneManagement::LoadSceneNext() { Load(GetActiveSceneIndex() + 1); }
void SceneManagement::LoadScenePrev() { Load(GetActiveSceneIndex() - 1); }
void SceneManagement::LoadScene(int buildIndex) { Load(buildIndex); }
void SceneManagement::RestartScene() { Load(GetActiveSceneIndex()); }

std::shared_ptr<Engine::AsyncOperation> SceneManagement::LoadSceneNextAsync() {
    return LoadAsync(GetActiveSceneIndex() + 1);
}
std::shared_ptr<Engine::AsyncOperation> SceneManagement::LoadScenePrevAsync() {
    return LoadAsync(GetActiveSceneIndex() - 1);
}
std::shared_ptr<Engine::AsyncOperation> SceneManagement::LoadSceneAsync(int buildIndex) {
    return LoadAsync(buildIndex);
}
// The index is read at the call, so a later scene change does not alter what is loaded.
std::shared_ptr<Engine::AsyncOperation> SceneManagement::RestartSceneAsync() {
    return LoadAsync(GetActiveSceneIndex());
}

}  // namespace Olvesk::GameKit::Utils
