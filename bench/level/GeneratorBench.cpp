// Level generation cost for the largest level the game builds: 8 buildings, 4 enemies each,
// the boss on the last one (level index 18), with small templates.
//
// BM_Generate          Generate alone (the previous level's end-of-frame cleanup untimed)
// BM_GenerateAndFrame  Generate plus the frame that destroys the previous level
// BM_LayoutOnly        the grid walk and its draws without scene objects

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "flow/GameController.h"
#include "flow/SaveLoad.h"
#include "level/Enemy.h"
#include "level/Generator.h"
#include "level/LevelLayout.h"

namespace {

using Olvesk::GameKit::GameController;
using Olvesk::GameKit::SaveLoad;

constexpr int kLevel = 18;

// The level index comes from the progress store; give it a private folder.
void UseLevelIndex(int level) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "trevane-bench-level";
    std::filesystem::create_directories(dir);
    setenv("TREVANE_DATA_DIR", dir.string().c_str(), 1);
    SaveLoad::Init();  // makes the save folder
    Olvesk::GameKit::ProgressData progress;
    progress.Level = level;
    SaveLoad::SaveProgress(progress);
    SaveLoad::Init();
    GameController::Init();
    // The index now lives in memory; nothing here saves again.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    unsetenv("TREVANE_DATA_DIR");
}

// A template root with a couple of child parts, like a low-poly prop.
Engine::GameObject* SmallTemplate(const char* name) {
    Engine::GameObject* root = Engine::Templates::Create(name);
    Engine::GameObject::Create("part", &root->GetTransform());
    Engine::GameObject::Create("part", &root->GetTransform());
    return root;
}

Trevane::Generator* MakeGenerator() {
    auto* g = Engine::GameObject::Create("Generator")->AddComponent<Trevane::Generator>();
    g->entrance = &Engine::GameObject::Create("Entrance")->GetTransform();
    g->helicopter = &Engine::GameObject::Create("Helicopter")->GetTransform();
    g->buildings = {SmallTemplate("BuildingA"), SmallTemplate("BuildingB")};
    g->planks = {SmallTemplate("Plank")};
    for (const char* name : {"Enemy0", "Enemy1", "Enemy2", "Enemy3", "Boss"})
        g->enemies.push_back(SmallTemplate(name)->AddComponent<Trevane::Enemy>());
    return g;
}

void BM_Generate(benchmark::State& state) {
    Engine::App app;
    UseLevelIndex(kLevel);
    Trevane::Generator* g = MakeGenerator();
    Engine::Random::InitState(1);
    if (GameController::LevelIndex() != kLevel || g->Generate(8, 4, 3).size() != 9u) {
        state.SkipWithError("the largest level could not be set up");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(g->Generate(8, 4, 3));
        state.PauseTiming();
        app.Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMicrosecond);

void BM_GenerateAndFrame(benchmark::State& state) {
    Engine::App app;
    UseLevelIndex(kLevel);
    Trevane::Generator* g = MakeGenerator();
    Engine::Random::InitState(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(g->Generate(8, 4, 3));
        app.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_GenerateAndFrame)->Unit(benchmark::kMicrosecond);

struct NullBuilder final : Trevane::ILayoutBuilder {
    int placed = 0;
    void Clear() override {}
    void PlacePlank(int, Engine::Vector3, Engine::Quaternion) override { ++placed; }
    void PlaceBuilding(int, Engine::Vector3, Engine::Quaternion) override { ++placed; }
    void PlaceEnemy(int, Engine::Vector3, int) override { ++placed; }
};

void BM_LayoutOnly(benchmark::State& state) {
    Trevane::LayoutRequest r;
    r.buildingsCount = 8;
    r.maxEnemies = 4;
    r.maxEnemyIndex = 3;
    r.levelIndex = kLevel;
    r.buildingTemplates = 2;
    r.plankTemplates = 1;
    r.enemyTemplates = 5;
    NullBuilder b;
    Engine::Random::InitState(1);
    for (auto _ : state) benchmark::DoNotOptimize(Trevane::LevelLayout::Build(r, b));
    benchmark::DoNotOptimize(b.placed);
}
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
