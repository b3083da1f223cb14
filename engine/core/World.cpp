/*
 * Owns the game objects and moves their components through Awake, OnEnable, Start and OnDisable,
 * besides keeping the frame clock. Creation, activation, reparenting and the end of a scene build
 * all lead to Refresh, which compares what a component should be with what it was last told. Newly
 * enabled components wait in pendingStart_; RunPendingStarts puts them into the per-phase lists
 * that RunFixedSteps and RunPhase walk. Callbacks may create or destroy objects at any point, so
 * loops that call them hold Ref handles or indices and check again before use.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

World::World() {
    owned_.reserve(1024);
    pendingStart_.reserve(256);
    pendingDestroy_.reserve(256);
    // The untitled scene takes a handle of its own, so objects made before the first load already
    // carry a nonzero scene handle.
    scenes.active = Scene{scenes.nextHandle++, -1, "Untitled"};
}

World::~World() {
    World* previous = current_;
    SetCurrent(this);  // destructors may still look objects up
    // Routines go first because they point at their host behaviours. Subsystems shut down once the
    // objects are gone, and the lookup lists are emptied before the owners.
    routines_.StopEverything();
    DestroySceneObjects(true);
    FlushGraveyard();
    for (Subsystem* s : hooks.ordered) s->Shutdown();
    hooks.found.clear();
    hooks.ordered.clear();
    hooks.owned.clear();
    SetCurrent(previous == this ? nullptr : previous);
}

void World::SetCurrent(World* w) {
    current_ = w;
    ObjectTable::SetCurrent(w ? &w->objects_ : nullptr);
}

// ---------------------------------------------------------------- creation

GameObject* World::CreateGameObject(std::string name, Transform* parent, bool asTemplate) {
    if (parent && parent->GetGameObject().IsBeingDestroyed()) {
        Log::Error("GameObject::Create: the parent of \"" + name + "\" is being destroyed; made at the root");
        parent = nullptr;
    }
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    objects_.Bind(objects_.Reserve(), raw);

    // The Transform is wired by hand because AttachComponent refuses one. With no hooks and
    // awoken_ already set, it takes no part in the lifecycle.
    auto t = std::make_unique<Transform>();
    t->gameObject_ = raw;
    t->hookMask_ = 0;
    t->type_ = t->TypeRecord();
    t->awoken_ = true;
    objects_.Bind(objects_.Reserve(), t.get());
    raw->transform_ = t.get();
    raw->components_.push_back(std::move(t));

    if (parent) {
        GameObject& p = parent->GetGameObject();
        raw->template_ = p.template_;
        raw->sceneHandle_ = p.sceneHandle_;
        // Linked directly, without SetParent: a new transform starts out stale, so its first read
        // takes in the parent, and the object's state is set right here.
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    } else {
        raw->template_ = asTemplate;
        raw->sceneHandle_ = asTemplate ? 0 : scenes.active.handle;
    }
    raw->activeInHierarchy_ = ComputeActive(*raw);
    // While a scene is being built, Refresh skips the object until EndSceneBuild releases it, so
    // components added meanwhile are not awoken yet.
    if (buildDepth_ > 0 && !raw->template_) {
        raw->pendingBuild_ = true;
        building_.emplace_back(raw);
    }
    // owned_ is indexed by table slot, not by creation order: slot 7 with 5 entries grows the
    // vector to 8.
    if (owned_.size() <= raw->SlotIndex()) owned_.resize(raw->SlotIndex() + 1);
    owned_[raw->SlotIndex()] = std::move(go);
    return raw;
}

Component* World::AttachComponent(GameObject& go, std::unique_ptr<Component> c) {
    // A refusal returns null, and the component is destroyed together with c.
    if (!go.IsAlive() || go.IsBeingDestroyed()) {
        Log::Error("AddComponent: \"" + go.Name() + "\" is destroyed");
        return nullptr;
    }
    if (dynamic_cast<Transform*>(c.get())) {
        Log::Error("AddComponent: \"" + go.Name() + "\" already has its Transform");
        return nullptr;
    }
    Component* raw = c.get();
    raw->gameObject_ = &go;
    raw->hookMask_ = static_cast<std::uint8_t>(raw->HookMask());
    raw->type_ = raw->TypeRecord();
    // The count and the version change only for components with the contacts hook.
    if (raw->hookMask_ & kHookContacts) {
        ++go.contactListeners_;
        ++objectFlagsVersion;
    }
    // Binding and storing come before Refresh because it may run Awake at once, and Awake may
    // already look for this component.
    objects_.Bind(objects_.Reserve(), raw);
    go.components_.push_back(std::move(c));
    Refresh(*raw);
    return raw;
}

bool World::ComputeActive(const GameObject& go) const {
    // Being active takes the object's own flag and that of every ancestor; a template is never
    // active, whatever its flags say.
    if (go.template_) return false;
    for (const Transform* t = go.transform_; t; t = t->parent_)
        if (!t->GetGameObject().activeSelf_) return false;
    return true;
}

// ---------------------------------------------------------------- lifecycle

void World::Refresh(Component& c) {
    // May be called at any time: the awoken_ and enabledNotified_ flags make repeated calls with
    // unchanged state do nothing.
    GameObject& go = *c.gameObject_;
    if (c.IsBeingDestroyed() || &c == go.transform_ || go.pendingBuild_) return;
    bool active = go.activeInHierarchy_;
    // Awake depends on the object being active, not on the enabled flag, so a disabled component
    // is awoken too. The active state is read again afterwards because Awake may have switched the
    // object off.
    if (active && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (c.IsBeingDestroyed()) return;
        active = go.activeInHierarchy_;
    }
    bool live = active && c.awoken_ && c.EnabledFlag() && !go.IsBeingDestroyed();
    if (live && !c.enabledNotified_) {
        // Set before OnEnable runs, so a nested Refresh from inside the callback does not announce
        // it twice.
        c.enabledNotified_ = true;
        // Only a component whose Start has run returns to the phase lists directly; a new one
        // waits, which keeps Start ahead of its first Update. Bits 0 to 3 of hookMask_ match the
        // list indices.
        if (c.started_) {
            for (int p = 0; p < 4; ++p)
                if (c.hookMask_ & (1u << p)) lists_[p].Add(&c);
        } else if (!c.startQueued_) {
            // Prevents a second entry when the component is disabled and enabled again before its
            // Start.
            c.startQueued_ = true;
            pendingStart_.emplace_back(&c);
        }
        c.OnEnable();
    } else if (!live && c.enabledNotified_) {
        c.enabledNotified_ = false;
        Unlist(c);
        c.OnDisable();
    }
}

void World::StopRoutinesOf(Component& c) {
    if (!c.behaviour_) return;
    // The cast relies on the behaviour_ flag tested above, and the count saves a search when the
    // behaviour has no routines.
    auto& b = static_cast<Behaviour&>(c);
    if (b.routineCount_ > 0) routines_.StopAll(b);
}

void World::Unlist(Component& c) {
    for (auto& l : lists_) l.Remove(&c);
}

void World::RunPendingStarts() {
    // The count is fixed up front: if 3 are waiting and one Start enables a fourth, 3 are handled
    // and erased and the fourth stays for the next call.
    std::size_t n = pendingStart_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c) continue;
        // Cleared before the checks, so a component disabled while waiting leaves the queue now
        // and can be queued again when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->enabledNotified_) continue;
        c->started_ = true;
        for (int p = 0; p < 4; ++p)
            if (c->hookMask_ & (1u << p)) lists_[p].Add(c);
        c->Start();
    }
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(n));
}

std::vector<Ref<GameObject>>& World::BorrowTree() {
    // Each nesting level has its own list, since a callback during one walk may start another. The
    // lists are held by pointer, so references stay valid when treeLists_ grows.
    if (treeDepth_ == treeLists_.size()) treeLists_.push_back(std::make_unique<std::vector<Ref<GameObject>>>());
    std::vector<Ref<GameObject>>& tree = *treeLists_[treeDepth_++];
    tree.clear();
    return tree;
}

World::TreeLease::TreeLease(World& world) : tree(world.BorrowTree()), world_(world) {}

World::TreeLease::~TreeLease() {
    // Leases must end in reverse order of their start, because treeDepth_ alone tells which list
    // is free.
    tree.clear();
    --world_.treeDepth_;
}

void World::CollectSubtree(GameObject& root, std::vector<Ref<GameObject>>& out) {
    std::vector<Transform*>& stack = walk_;
    stack.clear();
    stack.push_back(root.transform_);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.emplace_back(&t->GetGameObject());
        // Pushed in reverse so that they pop in sibling order, parents before children: a root
        // with A and B, where A holds A1, gives root, A, A1, B. The shared stack suffices because
        // no callback runs during the walk.
        for (std::size_t i = t->children_.size(); i-- > 0;) stack.push_back(t->children_[i]);
    }
}

void World::Activate(GameObject& root) {
    TreeLease lease(*this);
    std::vector<Ref<GameObject>>& tree = lease.tree;
    CollectSubtree(root, tree);
    // Flags first, so every OnEnable / OnDisable sees the final state of the tree.
    for (auto& r : tree)
        if (GameObject* g = r.Get()) g->activeInHierarchy_ = ComputeActive(*g);
    for (auto& r : tree) {
        GameObject* g = r.Get();
        if (!g || g->IsBeingDestroyed()) continue;
        // Routines stop when the object becomes inactive. Disabling just the behaviour goes
        // through Refresh alone and leaves them running.
        if (!g->activeInHierarchy_)
            for (auto& c : g->components_) StopRoutinesOf(*c);
        g->ForEachComponentSafe([this](Component& c) { Refresh(c); });
    }
}

void World::SetActive(GameObject& go, bool active) {
    if (go.activeSelf_ == active) return;
    // The object's own flag is recorded even below an inactive parent, and takes effect once that
    // parent is active.
    go.activeSelf_ = active;
    if (go.IsBeingDestroyed()) return;
    Activate(go);
}

void World::SetBehaviourEnabled(Behaviour& b, bool enabled) {
    if (b.enabled_ == enabled) return;
    b.enabled_ = enabled;
    // Before it is attached, a behaviour has no object; the flag is simply stored and
    // AttachComponent acts on it later.
    if (b.gameObject_) Refresh(b);
}

void World::OnParentChanged(GameObject& go) {
    Transform* parent = go.transform_->parent_;
    bool templ = go.template_;
    int scene = go.sceneHandle_;
    // The subtree takes over template state and scene from its new parent. Detached, it keeps
    // both, except that a non-template without a scene joins the active one.
    if (parent) {
        const GameObject& p = parent->GetGameObject();
        templ = p.template_;
        scene = p.sceneHandle_;
    } else if (!templ && scene == 0) {
        scene = scenes.active.handle;
    }
    TreeLease lease(*this);
    std::vector<Ref<GameObject>>& tree = lease.tree;
    CollectSubtree(go, tree);
    for (auto& r : tree)
        if (GameObject* g = r.Get()) {
            g->template_ = templ;
            g->sceneHandle_ = scene;
        }
    Activate(go);
}

void World::DontDestroyOnLoad(GameObject& go) {
    // Works on the whole tree from its root, even when go is a child deep inside it.
    GameObject* root = &go;
    while (root->transform_->parent_) root = &root->transform_->parent_->GetGameObject();
    if (root->template_) return;
    TreeLease lease(*this);
    std::vector<Ref<GameObject>>& tree = lease.tree;
    CollectSubtree(*root, tree);
    for (auto& r : tree)
        if (GameObject* g = r.Get()) g->sceneHandle_ = SceneManager::kDontDestroyOnLoadHandle;
}

void World::BeginSceneBuild() { ++buildDepth_; }

void World::EndSceneBuild() {
    // Builds may nest; only the outermost end releases the objects, so going from depth 2 to 1
    // does nothing more.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<Ref<GameObject>> built;
    // Swapped out before callbacks run. The flags of all built objects are then settled in a first
    // pass, so an Awake in the second sees the finished scene's active states.
    built.swap(building_);
    for (auto& r : built)
        if (GameObject* g = r.Get()) {
            g->pendingBuild_ = false;
            g->activeInHierarchy_ = ComputeActive(*g);
        }
    for (auto& r : built)
        if (GameObject* g = r.Get()) g->ForEachComponentSafe([this](Component& c) { Refresh(c); });
}

void World::BroadcastApplicationPause(bool paused) {
    // Walked by index because a callback may create objects and make owned_ reallocate; empty
    // slots yield null and are skipped.
    for (std::size_t i = 0; i < owned_.size(); ++i) {
        Ref<GameObject> r(owned_[i].get());
        GameObject* g = r.Get();
        if (!g || !g->activeInHierarchy_) continue;
        g->ForEachComponentSafe([paused](Component& c) {
            if (c.Awoken()) c.OnApplicationPause(paused);
        });
    }
}

void World::BroadcastApplicationQuit() {
    for (std::size_t i = 0; i < owned_.size(); ++i) {
        Ref<GameObject> r(owned_[i].get());
        GameObject* g = r.Get();
        if (!g || !g->activeInHierarchy_) continue;
        g->ForEachComponentSafe([](Component& c) {
            if (c.Awoken()) c.OnApplicationQuit();
        });
    }
}

// ---------------------------------------------------------------- frame

void World::BeginFrame(float realDt, float maxDeltaTime) {
    if (realDt < 0.0f) realDt = 0.0f;
    ++time.frameCount;
    time.unscaledDeltaTime = realDt;
    time.unscaledTime += realDt;
    float scaled = realDt * time.timeScale;
    // The cap limits game time only: a real step of 0.5 with a limit of 0.1 at scale 1 adds 0.5 to
    // unscaledTime and 0.1 to gameTime. A limit of 0 or less turns it off.
    if (maxDeltaTime > 0.0f && scaled > maxDeltaTime) scaled = maxDeltaTime;
    time.deltaTime = scaled;
    time.gameTime += scaled;
    time.fixedAccumulator += scaled;
}

void World::RunFixedSteps() {
    const double step = time.fixedDeltaTime;
    // A step of zero would never use up the accumulator, and the loop below would not end.
    if (step <= 0.0) return;
    const float frameDelta = time.deltaTime;
    // The tolerance absorbs float steps such as 1/60 summing to just under 0.02.
    while (time.fixedAccumulator + 1e-6 >= step) {
        // With 0.05 gathered and a step of 0.02, two steps run and about 0.01 carries over to the
        // next frame.
        time.fixedAccumulator -= step;
        time.fixedTime += step;
        time.inFixedStep = true;
        time.deltaTime = static_cast<float>(step);
        lists_[0].ForEach([](Component& c) { c.FixedUpdate(); });
        for (Subsystem* s : hooks.ordered) s->FixedStep(static_cast<float>(step));
        time.inFixedStep = false;
        // Restored so that code after the physics steps sees the frame's own delta again.
        time.deltaTime = frameDelta;
    }
    // The tolerance can let a step run slightly early and leave a tiny negative rest, which is
    // dropped here.
    if (time.fixedAccumulator < 0.0) time.fixedAccumulator = 0.0;
}

void World::RunPhase(Phase phase) {
    // Runs one phase list and nothing else: for FixedUpdate, neither the clock nor the subsystems
    // advance as they do in RunFixedSteps.
    switch (phase) {
        case Phase::FixedUpdate: lists_[0].ForEach([](Component& c) { c.FixedUpdate(); }); break;
        case Phase::Update: lists_[1].ForEach([](Component& c) { c.Update(); }); break;
        case Phase::LateUpdate: lists_[2].ForEach([](Component& c) { c.LateUpdate(); }); break;
        case Phase::OnGUI: lists_[3].ForEach([](Component& c) { c.OnGUI(); }); break;
    }
}

}  // namespace Engine
