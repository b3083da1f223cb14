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
        if (i % 10 == 0) {
            auto* t = g->AddComponent<Ticker>();
            t->StartRoutine(t->Tick());
        }
    }
    auto frame = [&] {
        Input::PushPointer(0, {10, 10}, PointerPhase::Moved);
        Input::SetKey(KeyCode::Space, true);
        app.Step(1.0f / 60.0f);
        Input::SetKey(KeyCode::Space, false);
    };
    for (int i = 0; i < 30; ++i) frame();  // warm-up: lists and buffers reach their size

    long before = g_allocations.load();
    ASSERT_GT(before, 0) << "the counting operator new is in use";
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
