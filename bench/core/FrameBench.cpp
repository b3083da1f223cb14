// Frame overhead of the core loop, and instantiate/destroy throughput.
#include <benchmark/benchmark.h>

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

class Holder : public ComponentT<Holder> {
public:
    Ref<Transform> part;
    void Update() override {}
};

// One frame with N active objects, each with one behaviour whose Update is empty.
void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    App app;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("obj")->AddComponent<Empty>();
    app.Run(3);  // Start everything
    for (auto _ : state) app.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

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
    state.counters["us_per_instance"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * perFrame,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_InstantiateDestroyTemplate)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
