// Steady-state frames must not allocate: a counting global operator new watches a run
// of frames with behaviours, routines, input and a subsystem, after a warm-up.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/EngineHooks.h"
#include "engine/core/Input.h"
#include "engine/core/PooledString.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

#include "tests/support/CountingNew.h"

using namespace Engine;

namespace {

struct Mover : ComponentT<Mover> {
    void FixedUpdate() override { GetTransform().Translate({0, 0, 0.01f}); }
    void Update() override { GetTransform().Rotate({0, 1, 0}); }
    void LateUpdate() override {}
};

struct Ticker : ComponentT<Ticker> {
    int ticks = 0;
    // Goes through three kinds of wait in a loop. At 60 frames per second the 0.05 s wait lasts
    // about three frames, so the cycle repeats many times while allocations are counted.
    Routine Tick() {
        for (;;) {
            co_await NextFrame();
            co_await WaitForSeconds(0.05f);
            co_await WaitForEndOfFrame();
            ++ticks;
        }
    }
};

struct CountingSystem : Subsystem {
    int frames = 0;
    void FixedStep(float) override {}
    void EndFrame() override { ++frames; }
};

TEST(SteadyState, FramesDoNotAllocate) {
    App app;
    EngineHooks::GetOrAdd<CountingSystem>();
    for (int i = 0; i < 500; ++i) {
        GameObject* g = GameObject::Create("mover");
        g->AddComponent<Mover>();
        // Every tenth object gets a routine: 50 of the 500.
        if (i % 10 == 0) {
            auto* t = g->AddComponent<Ticker>();
            t->StartRoutine(t->Tick());
        }
    }
    // The key goes down before the step and up after it, so input changes state in every frame
    // instead of settling.
    auto frame = [&] {
        Input::PushPointer(0, {10, 10}, PointerPhase::Moved);
        Input::SetKey(KeyCode::Space, true);
        app.Step(1.0f / 60.0f);
        Input::SetKey(KeyCode::Space, false);
    };
    for (int i = 0; i < 30; ++i) frame();  // warm-up: lists and buffers reach their size

    long before = g_allocations.load();
    // Without this check, a build in which the replacement isn't used would count nothing and
    // pass.
    ASSERT_GT(before, 0) << "the counting operator new is in use";
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(g_allocations.load() - before, 0);
}

// A shot's kind of component: configured on its template with a name longer than any
// standard library keeps inline, copied with every spawn.
struct Shot : ComponentT<Shot> {
    PooledString effect;
    void Update() override {}
};

// Spawning and destroying copies of a template whose object, child and component carry long
// text: once the first copies have come and gone, names and text take nothing from the heap.
TEST(SteadyState, SpawningCopiesWithLongNamesDoesNotAllocate) {
    App app;
    GameObject* templ = Templates::Create("ImpactEffectWithAVeryLongTemplateName");
    templ->AddComponent<Shot>()->effect = std::string("AnotherEffectNameFarPastTheInlineBuffer");
    GameObject::Create("TrailOfTheShotAlsoWithALongName", &templ->GetTransform());
    auto frame = [&] {
        for (int i = 0; i < 5; ++i) Destroy(Instantiate(*templ, Vector3{}, Quaternion::Identity()), 0.05f);
        app.Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 30; ++i) frame();  // warm-up: the first copies have gone

    long before = g_allocations.load();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(g_allocations.load() - before, 0);

    GameObject* copy = Instantiate(*templ, Vector3{}, Quaternion::Identity());
    EXPECT_EQ(copy->Name(), "ImpactEffectWithAVeryLongTemplateName");
    EXPECT_EQ(std::string_view(copy->GetComponent<Shot>()->effect), "AnotherEffectNameFarPastTheInlineBuffer");
    ASSERT_EQ(copy->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(copy->GetTransform().GetChild(0)->GetGameObject().Name(), "TrailOfTheShotAlsoWithALongName");
}

}  // namespace
