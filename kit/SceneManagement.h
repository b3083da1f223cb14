#pragma once
// Utils::SceneManagement: scene loads by build-list index. Every index is first clamped into
// the build list (no wrap-around), so stepping past either end reloads the end scene. A load
// at once replaces the loaded scenes before the next frame's work; a background load
// completes on a later frame and hands back the engine's operation handle to watch it.

#include <memory>

#include "engine/core/AsyncOperation.h"

namespace Olvesk::GameKit::Utils {

class SceneManagement {
public:
    SceneManagement() = delete;

    static int GetActiveSceneIndex();
    static bool IsLastScene();

    static void LoadSceneNext();
    static void LoadScenePrev();
    static void LoadScene(int buildIndex);
    static void RestartScene();

    static std::shared_ptr<Engine::AsyncOperation> LoadSceneNextAsync();
    static std::shared_ptr<Engine::AsyncOperation> LoadScenePrevAsync();
    static std::shared_ptr<Engine::AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<Engine::AsyncOperation> RestartSceneAsync();

private:
    // Below 0 -> 0; at or past the scene count -> the last index.
    static void ValidateBuildIndex(int& index);
    static void Load(int buildIndex);
    static std::shared_ptr<Engine::AsyncOperation> LoadAsync(int buildIndex);
};

}  // namespace Olvesk::GameKit::Utils
