/*
 * Gives access to the current world's start-up hook lists and runs the whole start sequence.
 */
#include "engine/core/Startup.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
Startup::State& S() {
    static Startup::State detached;  // used only when no App exists
    World* w = World::Current();
    return w ? w->startup : detached;
}
}  // namespace

StartupHookList& Startup::AfterCodeLoaded() { return S().afterCodeLoaded; }
StartupHookList& Startup::BeforeFirstScene() { return S().beforeFirstScene; }
StartupHookList& Startup::AfterFirstScene() { return S().afterFirstScene; }

void Startup::RunAll(int firstScene) {
    AfterCodeLoaded().Run();
    BeforeFirstScene().Run();
    SceneManager::LoadScene(firstScene);
    // Applied here rather than at a frame's end, so the AfterFirstScene hooks find the first scene
    // already built.
    SceneManager::ApplyPendingLoads();
    AfterFirstScene().Run();
}

}  // namespace Engine
