#pragma once
// SceneManager: the build list (scene builders indexed from 0) and scene loading.
// A load replaces every loaded scene, destroying its objects except those kept by
// DontDestroyOnLoad, then runs the builder: objects it creates are awoken and enabled
// after the builder returns (so builder-set values are in place before Awake).
// LoadScene takes effect at the end of the current frame (or before the next frame's
// work when called between frames); LoadSceneAsync completes on a later frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace Engine {

struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> builder;
};

class SceneManager {
public:
    static void SetBuildList(std::vector<SceneEntry> scenes);
    static int SceneCountInBuildSettings();
    static const SceneEntry* BuildEntry(int index);

    // Index out of range: one error line, nothing happens.
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene GetActiveScene();
    // Number of scene changes so far (handy for tests and tools).
    static int LoadCount();

    // Applies loads that are due. The frame loop calls this at the end of a frame; the
    // start sequence calls it after requesting the first scene.
    static void ApplyPendingLoads();
    static bool HasPendingLoads();

    struct PendingLoad {
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> op;  // null for LoadScene
        long long requestFrame = 0;
    };
    struct State {
        std::vector<SceneEntry> buildList;
        std::vector<PendingLoad> pending;
        Scene active;        // the untitled scene until the first load
        int nextHandle = 2;  // 1 is the DontDestroyOnLoad scene
        int loadCount = 0;
        bool building = false;
    };

    static constexpr int kDontDestroyOnLoadHandle = 1;

private:
    static void LoadNow(int buildIndex);
};

}  // namespace Engine
