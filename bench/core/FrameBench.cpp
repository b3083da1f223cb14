// Frame overhead of the core loop, and instantiate/destroy throughput.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

class Empty : public ComponentT<Empty> {
public:
    void Update() override {}
};

// An Update that reads and writes its own component, as real behaviours do.
class Counter : public ComponentT<Counter> {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

class Holder : public ComponentT<Holder> {
public:
    Ref<Transform> part;
    void Update() override {}
};

// One frame with N active objects, each with one behaviour of type B.
template <class B>
void FrameWith(benchmark::State& state) {
    App app;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("obj")->AddComponent<B>();
    app.Run(3);  // Start everything
    for (auto _ : state) app.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// Each behaviour's Update is empty: the cost is the dispatch alone.
void BM_FrameWithEmptyUpdates(benchmark::State& state) { FrameWith<Empty>(state); }
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Each Update touches its component, so the component's memory is read too.
void BM_FrameWithCountingUpdates(benchmark::State& state) { FrameWith<Counter>(state); }
BENCHMARK(BM_FrameWithCountingUpdates)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same frame after churn: 2N objects were made, half of them destroyed in random
// order, and N new ones made, so the newest components reuse scattered memory.
void BM_FrameAfterChurn(benchmark::State& state) {
    App app;
    const auto n = static_cast<int>(state.range(0));
    std::vector<GameObject*> made;
    for (int i = 0; i < 2 * n; ++i) {
        made.push_back(GameObject::Create("obj"));
        made.back()->AddComponent<Counter>();
    }
    std::mt19937 rng(7);
    std::shuffle(made.begin(), made.end(), rng);
    for (int i = 0; i < n; ++i) Destroy(made[static_cast<std::size_t>(i)]);
    app.Step(1.0f / 60.0f);
    for (int i = 0; i < n; ++i) GameObject::Create("obj")->AddComponent<Counter>();
    app.Run(3);
    for (auto _ : state) app.Step(1.0f / 60.0f);
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2 * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_FrameAfterChurn)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// Physics-style sync: 1,000 bodies at the end of parent chains of the given depth. Each
// step moves the given share of the chain roots, then reads every body's version and
// writes back the moved ones, reading their version again.
void BM_TransformVersion(benchmark::State& state) {
    App app;
    const auto depth = static_cast<int>(state.range(0));
    const auto movingPercent = static_cast<int>(state.range(1));
    std::vector<Transform*> roots, bodies;
    for (int c = 0; c < 1000; ++c) {
        Transform* t = &GameObject::Create("root")->GetTransform();
        roots.push_back(t);
        for (int d = 1; d < depth; ++d) t = &GameObject::Create("link", t)->GetTransform();
        bodies.push_back(t);
    }
    const std::size_t moving = roots.size() * static_cast<std::size_t>(movingPercent) / 100;
    float x = 0.0f;
    std::uint64_t sum = 0;
    for (auto _ : state) {
        x += 1.0f;
        for (std::size_t i = 0; i < moving; ++i) roots[i]->SetLocalPosition({x, 0, 0});
        for (Transform* b : bodies) sum += b->Version();
        for (std::size_t i = 0; i < moving; ++i) {
            bodies[i]->SetLocalPosition({0, x, 0});
            sum += bodies[i]->Version();
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["ns_per_body"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_TransformVersion)
    ->ArgNames({"depth", "moving%"})
    ->Args({1, 10})
    ->Args({8, 0})
    ->Args({8, 10})
    ->Args({8, 100})
    ->Args({32, 10})
    ->Unit(benchmark::kMicrosecond);

// Per frame: instantiate a 10-object template 1,000 times and destroy the copies at the
// end of the same frame.
void BM_InstantiateDestroyTemplate(benchmark::State& state) {
    App app;
    GameObject* templ = Templates::Create("enemy");
    Holder* h = templ->AddComponent<Holder>();
    Transform* last = &templ->GetTransform();
    for (int i = 0; i < 9; ++i) {
        GameObject* part = GameObject::Create("part", &templ->GetTransform());
        part->AddComponent<Empty>();
        last = &part->GetTransform();
    }
    h->part = last;
    const int perFrame = static_cast<int>(state.range(0));
    struct Spawner : ComponentT<Spawner> {
        GameObject* templ = nullptr;
        int count = 0;
        void Update() override {
            for (int i = 0; i < count; ++i) Destroy(Instantiate(*templ, Vector3{}, Quaternion::Identity()));
        }
    };
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    spawner->templ = templ;
    spawner->count = perFrame;
    app.Run(2);
    for (auto _ : state) app.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * perFrame);
    state.counters["us_per_instance"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * perFrame,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_InstantiateDestroyTemplate)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
