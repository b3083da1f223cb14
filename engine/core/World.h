#pragma once
// World: everything one App runs: the object slot table and the GameObjects it owns,
// per-phase lists, routines, pending destructions, scenes, time, input, resources,
// start-up hooks and subsystems. There is one current world (World::Current(), set by
// the App); the engine's static APIs (Time, Input, SceneManager, ...) read it. This is
// the engine's single resettable accessor: a new App makes a fresh world.
// Memory of destroyed objects is released at the end of the frame, so code still
// running inside a destroyed component never touches freed memory.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/PhaseList.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"

namespace Engine {

class Transform;

enum class Phase : int { FixedUpdate = 0, Update = 1, LateUpdate = 2, OnGUI = 3 };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current_; }
    static void SetCurrent(World* w);

    // ---- objects ----
    GameObject* CreateGameObject(std::string name, Transform* parent, bool asTemplate);
    Component* AttachComponent(GameObject& go, std::unique_ptr<Component> c);
    void SetActive(GameObject& go, bool active);
    // Re-evaluates template-ness, scene and activation of go's subtree after a move.
    void OnParentChanged(GameObject& go);
    void SetBehaviourEnabled(Behaviour& b, bool enabled);
    GameObject* Instantiate(const GameObject& original, const Vector3* position, const Quaternion* rotation,
                            Transform* parent);
    void DontDestroyOnLoad(GameObject& go);

    // ---- destruction ----
    void DestroyDeferred(Object& obj);
    void DestroyDelayed(Object& obj, float seconds);
    void DestroyImmediate(Object& obj);
    // Destroys every root object (with children) whose scene is not kept across loads.
    void DestroySceneObjects(bool includeKept);
    void FlushGraveyard();

    // ---- frame ----
    void BeginFrame(float realDt, float maxDeltaTime);
    void RunPendingStarts();
    void RunFixedSteps();
    void RunPhase(Phase phase);
    void RunEndOfFrameDestruction();
    bool InFrame() const { return inFrame_; }
    void SetInFrame(bool f) { inFrame_ = f; }

    // Awakens and enables objects a scene builder created (in creation order).
    void BeginSceneBuild();
    void EndSceneBuild();

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    ObjectTable& Objects() { return objects_; }
    RoutineScheduler& Routines() { return routines_; }
    PhaseList& List(Phase p) { return lists_[static_cast<int>(p)]; }

    Time::State time;
    Input::State input;
    Resources::State resources;
    SceneManager::State scenes;
    Startup::State startup;
    EngineHooks::State hooks;
    // Grows whenever an object's layer or its set of contact listeners changes, so the
    // physics step re-reads those only then.
    std::uint64_t objectFlagsVersion = 0;

private:
    void Refresh(Component& c);
    void Activate(GameObject& root);
    void CollectSubtree(GameObject& root, std::vector<Ref<GameObject>>& out);
    void DestroyTree(GameObject& root);
    void DestroyComponent(Component& c);
    void Unlist(Component& c);
    void StopRoutinesOf(Component& c);
    bool ComputeActive(const GameObject& go) const;

    struct Delayed {
        Ref<Object> target;
        double due;
    };

    // A subtree list borrowed for one walk. Walks nest (an OnEnable that spawns, an OnDestroy
    // that destroys), so each depth keeps its own list; spawning and destroying in steady
    // state then reuse their capacity instead of allocating.
    class TreeLease {
    public:
        explicit TreeLease(World& world);
        ~TreeLease();
        TreeLease(const TreeLease&) = delete;
        TreeLease& operator=(const TreeLease&) = delete;
        std::vector<Ref<GameObject>>& tree;

    private:
        World& world_;
    };
    std::vector<Ref<GameObject>>& BorrowTree();

    ObjectTable objects_;
    PhaseList lists_[4] = {PhaseList(0), PhaseList(1), PhaseList(2), PhaseList(3)};
    RoutineScheduler routines_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Delayed> delayedDestroy_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<std::unique_ptr<Object>> corpses_;  // graveyard_'s partner in FlushGraveyard
    bool flushingGraveyard_ = false;
    std::vector<std::unique_ptr<GameObject>> owned_;  // by slot index
    std::vector<Ref<GameObject>> building_;           // created during a scene build
    RefRemap remap_;
    std::vector<std::unique_ptr<std::vector<Ref<GameObject>>>> treeLists_;  // by walk depth
    std::size_t treeDepth_ = 0;
    std::vector<Transform*> walk_;
    struct InstantiateNode {
        const GameObject* source;
        int parentNode;
        RefId id;
        std::size_t firstComponent;
    };
    struct InstantiateScratch {
        std::vector<InstantiateNode> nodes;
        std::vector<RefId> componentIds;
        std::vector<std::pair<const Transform*, int>> stack;
        std::vector<GameObject*> copies;
    } instantiateScratch_;
    bool instantiating_ = false;  // CollectSubtree's stack; the walk itself calls nothing
    bool inFrame_ = false;
    int buildDepth_ = 0;
    static inline World* current_ = nullptr;
};

}  // namespace Engine
