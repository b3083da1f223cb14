// Lifecycle order: scene load, instantiation during Update, deactivation, destruction,
// components created mid-frame starting on the next frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// Probe components append a line to one shared journal whenever a hook runs, and the tests compare
// the whole journal with an exact list, so an extra call fails just as a missing one does. The
// journal is static and outlives the App, so the fixture empties it before a test, and tests empty
// it again to look at a single stage. The fixture builds a new App per test, which makes the first
// Step frame 1 in the "@n" suffixes. The phase list test at the end uses counters and its own App
// instead of the journal.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes "<label>.<Hook>" for every hook, with the frame number for per-frame ones.
class Probe : public ComponentT<Probe> {
public:
    explicit Probe(std::string label = "p") : label(std::move(label)) {}
    std::string label;
    // Silences the three per-frame hooks but not Start or the others, so a test about activation
    // or destruction can still step frames without filling the journal.
    bool logFrames = true;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start@" + std::to_string(Time::FrameCount())); }
    void FixedUpdate() override {
        if (logFrames) Note("FixedUpdate@" + std::to_string(Time::FrameCount()));
    }
    void Update() override {
        if (logFrames) Note("Update@" + std::to_string(Time::FrameCount()));
    }
    void LateUpdate() override {
        if (logFrames) Note("LateUpdate@" + std::to_string(Time::FrameCount()));
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& what) { Journal().push_back(label + "." + what); }
};

// Spawns a copy of `original` during its Update of frame `atFrame`.
class Spawner : public ComponentT<Spawner> {
public:
    GameObject* original = nullptr;
    // Compared for equality, so the spawn happens in one frame and later Updates do nothing.
    std::int64_t atFrame = 1;
    void Update() override {
        if (Time::FrameCount() == atFrame) {
            Journal().push_back("spawn");
            Instantiate(*original);
        }
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    App app;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, SceneLoadAwakesAfterBuilderThenStartsOnFirstFrame) {
    SceneManager::SetBuildList({{"one", [](Scene&) {
                                     // No Awake may run while the builder is at work. The marker
                                     // is pushed after a's Probe is added, yet the expected list
                                     // has it before "a.Awake". Each object then gets Awake and
                                     // OnEnable as a pair, a before its child b.
                                     auto* go = GameObject::Create("a");
                                     go->AddComponent<Probe>("a")->logFrames = false;
                                     Journal().push_back("builder done");
                                     auto* child = GameObject::Create("b", &go->GetTransform());
                                     child->AddComponent<Probe>("b")->logFrames = false;
                                 }}});
    SceneManager::LoadScene(0);
    // Applying the load by hand, without a Step, lets the test see Awake and OnEnable while Start
    // is still outstanding.
    SceneManager::ApplyPendingLoads();
    EXPECT_EQ(Journal(), (Lines{"builder done", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    Journal().clear();
    app.Step(0.02f);
    EXPECT_EQ(Journal(), (Lines{"a.Start@1", "b.Start@1"}));
}

TEST_F(LifecycleTest, OneFrameRunsHooksInOrder) {
    GameObject::Create("a")->AddComponent<Probe>("a");
    // Outside a scene builder, Awake and OnEnable run inside AddComponent, so they are already in
    // the journal and have to be dropped here.
    Journal().clear();
    app.Step(0.04f);  // two fixed steps
    // Both fixed steps carry frame number 1 and come before Update: the frame counter moves once
    // per Step, not once per fixed step. Start precedes even the first FixedUpdate.
    EXPECT_EQ(Journal(), (Lines{"a.Start@1", "a.FixedUpdate@1", "a.FixedUpdate@1", "a.Update@1", "a.LateUpdate@1"}));
}

TEST_F(LifecycleTest, InstantiatedDuringUpdateAwakesAtOnceAndStartsNextFrame) {
    GameObject* templ = Templates::Create("t");
    templ->AddComponent<Probe>("copy");
    auto* spawner = GameObject::Create("s")->AddComponent<Spawner>();
    spawner->original = templ;
    spawner->atFrame = 1;
    EXPECT_TRUE(Journal().empty()) << "template components are never awoken";
    // Frame 1 spawns the copy, which gets Awake and OnEnable inside Instantiate but no Start,
    // Update or LateUpdate. The second 0.01 brings the fixed clock to 0.02, so frame 2 has one
    // FixedUpdate, placed after the copy's Start.
    app.Step(0.01f);  // no fixed step this frame
    app.Step(0.01f);
    EXPECT_EQ(Journal(), (Lines{"spawn", "copy.Awake", "copy.OnEnable", "copy.Start@2", "copy.FixedUpdate@2",
                                "copy.Update@2", "copy.LateUpdate@2"}));
}

TEST_F(LifecycleTest, DeactivationDisablesWholeTreeAndReactivationDoesNotAwakeTwice) {
    auto* root = GameObject::Create("root");
    root->AddComponent<Probe>("root")->logFrames = false;
    auto* child = GameObject::Create("child", &root->GetTransform());
    child->AddComponent<Probe>("child")->logFrames = false;
    auto* inactive = GameObject::Create("inactive", &root->GetTransform());
    // Must come before AddComponent: on an active object the Probe would be awoken at once, and
    // the first activation further down would have nothing left to show.
    inactive->SetActive(false);
    inactive->AddComponent<Probe>("late")->logFrames = false;
    app.Step(0.02f);
    Journal().clear();

    // Switching the parent off leaves the child's own flag set, which is what brings the child
    // back with the parent. The "inactive" object has its own flag cleared, so it stays silent
    // through both switches.
    root->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(Journal(), (Lines{"root.OnDisable", "child.OnDisable"}));
    Journal().clear();

    app.Step(0.02f);
    EXPECT_TRUE(Journal().empty()) << "inactive objects get no frame calls";

    root->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"root.OnEnable", "child.OnEnable"}));
    Journal().clear();

    // Two Steps have gone by, so the next one is frame 3 and the late Start reads "@3". Root and
    // child started in frame 1 and add no second Start.
    inactive->SetActive(true);  // first activation: Awake now, Start next frame
    app.Step(0.02f);
    EXPECT_EQ(Journal(), (Lines{"late.Awake", "late.OnEnable", "late.Start@3"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNotStartedUntilEnabled) {
    auto* go = GameObject::Create("go");
    auto* p = go->AddComponent<Probe>("p");
    Journal().clear();
    auto* q = go->AddComponent<Probe>("q");  // Awake + OnEnable at once
    // OnDisable runs inside this call. Because q has not started yet, frame 1 lists p alone, and
    // q's Start stays owed until it is enabled again.
    q->SetEnabled(false);
    app.Step(0.01f);
    EXPECT_EQ(Journal(), (Lines{"q.Awake", "q.OnEnable", "q.OnDisable", "p.Start@1", "p.Update@1", "p.LateUpdate@1"}));
    Journal().clear();
    // Mutes p, so that the second list holds q's calls and nothing else.
    p->logFrames = false;
    q->SetEnabled(true);
    app.Step(0.01f);
    // 0.01 + 0.01 completes a fixed step in frame 2.
    EXPECT_EQ(Journal(), (Lines{"q.OnEnable", "q.Start@2", "q.FixedUpdate@2", "q.Update@2", "q.LateUpdate@2"}));
}

TEST_F(LifecycleTest, DestructionDisablesThenDestroysParentBeforeChildren) {
    auto* root = GameObject::Create("root");
    root->AddComponent<Probe>("root")->logFrames = false;
    auto* child = GameObject::Create("child", &root->GetTransform());
    child->AddComponent<Probe>("child")->logFrames = false;
    app.Step(0.02f);
    Journal().clear();
    // The hooks run before this call returns, so no Step is needed. They run in two passes over
    // the tree: the child's OnDisable comes before the root's OnDestroy, so no object is destroyed
    // while another in the tree is still enabled.
    DestroyImmediate(root);
    EXPECT_EQ(Journal(), (Lines{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    // Adder writes nothing to the journal, so every line in it comes from the Probe it adds.
    struct Adder : ComponentT<Adder> {
        void Update() override {
            if (Time::FrameCount() == 1) GetGameObject().AddComponent<Probe>("added");
        }
    };
    GameObject::Create("go")->AddComponent<Adder>();
    // The Probe arrives in the middle of frame 1 and is left out of that frame's LateUpdate too,
    // although that stage is still to come.
    app.Step(0.02f);
    EXPECT_EQ(Journal(), (Lines{"added.Awake", "added.OnEnable"}));
    Journal().clear();
    app.Step(0.02f);
    EXPECT_EQ(Journal(), (Lines{"added.Start@2", "added.FixedUpdate@2", "added.Update@2", "added.LateUpdate@2"}));
}

}  // namespace

namespace {

// Hooks declared private (the usual style for game components) are still called, and
// components that do not override a hook are kept out of its per-frame list.
class PrivateHooks : public ComponentT<PrivateHooks> {
public:
    int updates = 0, guis = 0;

private:
    void Update() override { ++updates; }
    void OnGUI() override { ++guis; }
};

// Overrides nothing, so an instance has no reason to be in a phase list.
class NoFrameHooks : public ComponentT<NoFrameHooks> {};

TEST(PhaseLists, PrivateOverridesRunAndNonOverridersAreNotListed) {
    App app;
    auto* p = GameObject::Create("p")->AddComponent<PrivateHooks>();
    // With 51 components alive, a list size of 1 below can only mean that the idle ones were left
    // out.
    for (int i = 0; i < 50; ++i) GameObject::Create("idle")->AddComponent<NoFrameHooks>();
    app.Run(2, 0.01f);
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(p->guis, 2);
    World& w = app.GetWorld();
    EXPECT_EQ(w.List(Phase::Update).Size(), 1u);
    EXPECT_EQ(w.List(Phase::OnGUI).Size(), 1u);
    // Neither class overrides FixedUpdate, so this list stays empty even with enabled components
    // around.
    EXPECT_EQ(w.List(Phase::FixedUpdate).Size(), 0u);
    // Disabling takes the component off the list as well as stopping its calls: the counter stays
    // at 2 and the size falls from 1 to 0.
    p->SetEnabled(false);
    app.Step(0.01f);
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(w.List(Phase::Update).Size(), 0u);
}

}  // namespace
