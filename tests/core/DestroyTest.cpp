// Deferred, delayed and immediate destruction, with children and components.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

// Counts its own Update and OnDestroy calls, and repeats each count into an int owned by the test
// when a pointer is set. The test needs those outside ints because the component's own fields
// cannot be read once it has been destroyed. A null pointer turns that report off.
struct Counter : ComponentT<Counter> {
    int updates = 0, destroys = 0;
    // May be shared by several counters, so that one int adds up the OnDestroy calls of a whole
    // tree.
    int* destroyedTotal = nullptr;
    int* updatesOut = nullptr;  // survives the component
    void Update() override {
        ++updates;
        if (updatesOut) ++*updatesOut;
    }
    void OnDestroy() override {
        ++destroys;
        if (destroyedTotal) ++*destroyedTotal;
    }
};

enum class How { Deferred, Delayed, Immediate };
// The step count follows from the delay and the 0.25 s frame. A delay of 0.5 s is reached on step
// 2, while 0.6 s is passed on step 3, at 0.75 s. The delay field is read just for How::Delayed.
struct DestroyCase {
    const char* name;
    How how;
    float delay;
    int stepsBeforeGone;  // frames of 0.25 s after the call until the handles read none
};

class DestroyModes : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(DestroyModes, ParentAndChildrenGoTogether) {
    const DestroyCase& c = GetParam();
    App app;
    int destroyed = 0;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->GetTransform());
    GameObject* grandchild = GameObject::Create("grandchild", &child->GetTransform());
    // The three counters add to the same int, so 3 means one OnDestroy for each object of the
    // tree.
    for (GameObject* g : {root, child, grandchild}) g->AddComponent<Counter>()->destroyedTotal = &destroyed;
    Ref<GameObject> r(root), ch(child), gc(grandchild);
    // A full frame runs first, so the destruction hits components that are already awake and
    // running.
    app.Step(0.25f);

    switch (c.how) {
        case How::Deferred: Destroy(root); break;
        case How::Delayed: Destroy(root, c.delay); break;
        case How::Immediate: DestroyImmediate(root); break;
    }
    // With 0 steps the loop is skipped and the handles must be empty straight after the call.
    // Otherwise each pass first proves that the tree is still whole, so going too early fails as
    // well as going too late.
    for (int i = 0; i < c.stepsBeforeGone; ++i) {
        EXPECT_TRUE(r && ch && gc) << "still there after " << i << " frames";
        app.Step(0.25f);
    }
    EXPECT_FALSE(r);
    EXPECT_FALSE(ch);
    EXPECT_FALSE(gc);
    EXPECT_EQ(destroyed, 3);
    app.Step(0.25f);
    EXPECT_EQ(destroyed, 3) << "OnDestroy runs once";
}

// A delay of zero behaves like the deferred call and not like the immediate one: the tree survives
// the call and goes at the end of the next step.
INSTANTIATE_TEST_SUITE_P(All, DestroyModes,
                         ::testing::Values(DestroyCase{"immediate", How::Immediate, 0.0f, 0},
                                           DestroyCase{"endOfFrame", How::Deferred, 0.0f, 1},
                                           DestroyCase{"delayedZero", How::Delayed, 0.0f, 1},
                                           DestroyCase{"delayedHalfSecond", How::Delayed, 0.5f, 2},
                                           DestroyCase{"delayedBetweenFrames", How::Delayed, 0.6f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Destroy, DelayedDestroyFollowsScaledTime) {
    App app;
    GameObject* g = GameObject::Create("g");
    Ref<GameObject> r(g);
    Destroy(g, 1.0f);
    // The scale changes after the request and still stretches the wait, so the delay has to be
    // measured on the game clock and not converted to real time when Destroy is called.
    Time::SetTimeScale(0.5f);
    app.Run(3, 0.5f);  // 0.75 s of game time
    EXPECT_TRUE(r);
    // The fourth step brings the total to 4 * 0.5 * 0.5 = 1.0 s, and the object goes in the very
    // step that reaches its delay.
    app.Step(0.5f);  // 1.0 s
    EXPECT_FALSE(r);
}

TEST(Destroy, DeferredObjectStillRunsThisFrameButNotAfter) {
    App app;
    struct Killer : ComponentT<Killer> {
        Ref<GameObject> victim;
        void Update() override {
            // The frame number is 2 during the second step, so the request is made once and falls
            // in the middle of that frame's Update calls.
            if (Time::FrameCount() == 2) Destroy(victim.Get());
        }
    };
    GameObject* victim = GameObject::Create("victim");
    int victimUpdates = 0;
    // The count is kept in a local because the component is gone by the time it is checked.
    victim->AddComponent<Counter>()->updatesOut = &victimUpdates;
    // The killer joins the Update list after the victim, so the victim has already run.
    GameObject::Create("killer")->AddComponent<Killer>()->victim = victim;
    app.Run(2, 0.01f);
    EXPECT_EQ(victimUpdates, 2);
    EXPECT_EQ(GameObject::Find("victim"), nullptr) << "gone after the end of frame 2";
    app.Step(0.01f);
    EXPECT_EQ(victimUpdates, 2);
}

// Removes entries from the Update list while that list is being walked: one from the middle, whose
// neighbour must still get its turn, and the last one.
TEST(Destroy, ImmediateDestroyDuringUpdateSkipsVictimAndKeepsLoopIntact) {
    App app;
    struct Killer : ComponentT<Killer> {
        std::vector<Ref<GameObject>> victims;
        void Update() override {
            // On the second frame both handles are empty, so this passes null, and the test relies
            // on that being accepted.
            for (auto& v : victims) DestroyImmediate(v.Get());
        }
    };
    // Created before the counters so that its Update comes first and the victims are destroyed
    // before their own turn.
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    std::vector<Counter*> counters;
    // Victims are checked through these handles; the raw pointers are followed after the step for
    // the survivors 0 and 2 alone.
    std::vector<Ref<Counter>> refs;
    for (int i = 0; i < 4; ++i) {
        GameObject* g = GameObject::Create("v");
        counters.push_back(g->AddComponent<Counter>());
        refs.emplace_back(counters.back());
    }
    killer->victims = {&counters[1]->GetGameObject(), &counters[3]->GetGameObject()};
    app.Step(0.01f);
    EXPECT_EQ(counters[0]->updates, 1);
    EXPECT_EQ(counters[2]->updates, 1);
    EXPECT_FALSE(refs[1]);
    EXPECT_FALSE(refs[3]);
    // A second frame shows that the survivors are still listed, and listed once: each count goes
    // from 1 to 2.
    app.Step(0.01f);
    EXPECT_EQ(counters[0]->updates, 2);
    EXPECT_EQ(counters[2]->updates, 2);
}

TEST(Destroy, ComponentAloneLeavesItsObject) {
    App app;
    GameObject* g = GameObject::Create("g");
    Counter* c = g->AddComponent<Counter>();
    Ref<Counter> rc(c);
    Destroy(c);
    app.Step(0.01f);
    EXPECT_FALSE(rc);
    // The object must also forget the component, not just let its handle go empty.
    EXPECT_EQ(g->GetComponent<Counter>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(g));
}

TEST(Destroy, TransformCannotBeDestroyedAlone) {
    App app;
    GameObject* g = GameObject::Create("g");
    // Has to exist before the call, since it collects what is logged during its lifetime. The
    // refused call must log exactly one error and leave the object alive.
    Log::Capture cap;
    DestroyImmediate(&g->GetTransform());
    EXPECT_EQ(cap.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Ref<GameObject>(g));
}

TEST(Destroy, NeverAwokenComponentGetsNoOnDestroy) {
    App app;
    GameObject* g = GameObject::Create("g");
    // Must come before AddComponent. On an active object the component would be awoken at once,
    // and OnDestroy would then be due.
    g->SetActive(false);
    Counter* c = g->AddComponent<Counter>();
    int destroyed = 0;
    c->destroyedTotal = &destroyed;
    DestroyImmediate(g);
    EXPECT_EQ(destroyed, 0);
}

TEST(Destroy, OnDestroyMayDestroyOthersAndSpawnObjects) {
    App app;
    // Runs its OnDestroy inside the end-of-frame pass, where it both asks for another destruction
    // and creates an object.
    struct Chain : ComponentT<Chain> {
        Ref<GameObject> next;
        void OnDestroy() override {
            Destroy(next.Get());
            // A dying parent is refused: the object is made at the root instead.
            GameObject::Create("late child", &GetTransform());
        }
    };
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Chain>()->next = b;
    Ref<GameObject> ra(a), rb(b);
    Destroy(a);
    // Destroy(a) has only queued the work so far, so a capture opened here still sees everything
    // the pass logs.
    Log::Capture cap;
    app.Step(0.01f);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb) << "destructions requested during the end-of-frame pass join it";
    // Looked up by name because OnDestroy drops the pointer it gets from Create.
    GameObject* late = GameObject::Find("late child");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->GetTransform().Parent(), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error, "being destroyed"), 1u);
}

}  // namespace
