/*
 * Queues scene loads in the current world's state and carries them out later, when
 * ApplyPendingLoads is called. LoadScene and LoadSceneAsync append to the same queue, and an entry
 * with an operation attached is a background load. ApplyPendingLoads takes entries from the front
 * and passes each to LoadNow, which clears the old scene and runs the new builder. Without a
 * current world the calls do nothing or return an empty value.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
World* W() { return World::Current(); }
}  // namespace

void SceneManager::SetBuildList(std::vector<SceneEntry> scenes) {
    if (World* w = W()) w->scenes.buildList = std::move(scenes);
}

int SceneManager::SceneCountInBuildSettings() {
    World* w = W();
    return w ? static_cast<int>(w->scenes.buildList.size()) : 0;
}

// The pointer refers into buildList, so it is good only until SetBuildList replaces the list.
const SceneEntry* SceneManager::BuildEntry(int index) {
    World* w = W();
    if (!w || index < 0 || index >= static_cast<int>(w->scenes.buildList.size())) return nullptr;
    return &w->scenes.buildList[static_cast<std::size_t>(index)];
}

void SceneManager::LoadScene(int buildIndex) {
    World* w = W();
    if (!w) return;
    if (!BuildEntry(buildIndex)) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    w->scenes.pending.push_back(PendingLoad{buildIndex, nullptr, w->time.frameCount});
}

void SceneManager::LoadScene(std::string_view name) {
    World* w = W();
    if (!w) return;
    // With duplicate names the lowest build index wins.
    for (std::size_t i = 0; i < w->scenes.buildList.size(); ++i)
        if (w->scenes.buildList[i].name == name) {
            LoadScene(static_cast<int>(i));
            return;
        }
    Log::Error("LoadScene: no scene named \"" + std::string(name) + "\"");
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    World* w = W();
    if (!w) return nullptr;
    if (!BuildEntry(buildIndex)) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    w->scenes.pending.push_back(PendingLoad{buildIndex, op, w->time.frameCount});
    return op;
}

Scene SceneManager::GetActiveScene() {
    World* w = W();
    return w ? w->scenes.active : Scene{};
}

int SceneManager::LoadCount() {
    World* w = W();
    return w ? w->scenes.loadCount : 0;
}

bool SceneManager::HasPendingLoads() {
    World* w = W();
    return w && !w->scenes.pending.empty();
}

void SceneManager::ApplyPendingLoads() {
    World* w = W();
    // A call made from inside a builder returns here, so scene builds never nest.
    if (!w || w->scenes.building) return;
    auto& pending = w->scenes.pending;
    // Loads requested by the new scene's own Awake wait for the next call.
    for (std::size_t budget = pending.size(); budget > 0 && !pending.empty(); --budget) {
        PendingLoad& front = pending.front();
        if (front.op) {
            // Background loads finish on a frame after the one that asked for them.
            bool ready = w->time.frameCount > front.requestFrame && front.op->allowSceneActivation;
            // A background load that is not ready also holds back the loads queued behind it,
            // which keeps them in request order.
            if (!ready) {
                front.op->progress_ = 0.9f;
                break;
            }
        }
        // Copied out because the erase, and any load requested during LoadNow, would invalidate
        // front.
        PendingLoad load = front;
        pending.erase(pending.begin());
        LoadNow(load.buildIndex);
        if (load.op) {
            load.op->progress_ = 1.0f;
            load.op->done_ = true;
        }
    }
}

void SceneManager::LoadNow(int buildIndex) {
    World* w = W();
    const SceneEntry* entry = BuildEntry(buildIndex);
    // Looked up again here because the build list may have been replaced since the request was
    // queued.
    if (!w || !entry) return;
    for (Subsystem* s : w->hooks.ordered) s->OnSceneUnload();
    w->DestroySceneObjects(false);
    w->scenes.active = Scene{w->scenes.nextHandle++, buildIndex, entry->name};
    w->time.levelLoadTime = w->time.gameTime;
    ++w->scenes.loadCount;
    w->scenes.building = true;
    w->BeginSceneBuild();
    if (entry->builder) {
        // The builder gets a copy, so changes it makes to its Scene do not reach scenes.active.
        Scene scene = w->scenes.active;
        auto builder = entry->builder;  // the builder may replace the build list
        builder(scene);
    }
    w->EndSceneBuild();
    w->scenes.building = false;
}

}  // namespace Engine
