// Generator: the layout turned into scene objects under the generator, the props moved, the
// previous level removed, and bad set-ups refused.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "flow/GameController.h"
#include "flow/SaveLoad.h"
#include "level/Enemy.h"
#include "level/Generator.h"
#include "level/LevelLayout.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Random;
using Engine::Transform;
using Engine::Vector3;
using Trevane::Enemy;
using Trevane::Generator;
using Trevane::LevelLayout;

// What the layout asks for, to compare the scene against.
struct Placement {
    Vector3 pos;
    Quaternion rot;
    int sector;  // -1 for buildings and planks
};

// Keeps the placements in call order, which is the order the children are compared in. The
// template index is dropped, so a match covers position, rotation and sector but not which
// template was used.
struct RecordingBuilder : Trevane::ILayoutBuilder {
    std::vector<Placement> placed;
    int clears = 0;
    // Dropping the placements leaves only the final attempt after a retry, while the counter goes
    // on, so two or more clears reveal that a layout was retried.
    void Clear() override {
        placed.clear();
        ++clears;
    }
    void PlacePlank(int, Vector3 p, Quaternion r) override { placed.push_back({p, r, -1}); }
    void PlaceBuilding(int, Vector3 p, Quaternion r) override { placed.push_back({p, r, -1}); }
    // A new enemy draws its random heading as it is created; replay that draw here.
    void PlaceEnemy(int, Vector3 p, int s) override {
        // The draw comes from the same shared random stream as the layout. Without it, the draws
        // after the first enemy would be out of step with those of a real generation.
        const float heading = Engine::Random::Range(0.0f, 360.0f);
        placed.push_back({p, Quaternion::Euler(0.0f, heading, 0.0f), s});
    }
};

// The generator reads the level index from the game controller, which takes it from the
// progress store: write it there, in a folder of this test run.
std::filesystem::path DataDir() {
    // The process id keeps test processes that run side by side out of each other's saves.
    return std::filesystem::temp_directory_path() / ("trevane-level-test-" + std::to_string(getpid()));
}

void UseLevelIndex(int level) {
    const std::filesystem::path dir = DataDir();
    std::filesystem::create_directories(dir);
    // Set before Init and the save, so that the progress goes to this run's folder.
    setenv("TREVANE_DATA_DIR", dir.string().c_str(), 1);
    Olvesk::GameKit::SaveLoad::Init();  // makes the save folder
    Olvesk::GameKit::ProgressData progress;
    progress.Level = level;
    Olvesk::GameKit::SaveLoad::SaveProgress(progress);
    Olvesk::GameKit::SaveLoad::Init();
    // Comes last because the controller takes its level index from the store, which must already
    // hold the saved progress.
    Olvesk::GameKit::GameController::Init();
}

class GeneratorTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Only the boss test creates the folder. The error_code overload does not throw, so a
        // failed removal cannot fail a test.
        std::error_code ignored;
        std::filesystem::remove_all(DataDir(), ignored);
        unsetenv("TREVANE_DATA_DIR");
    }

    // Some tests call this again in mid-run. The App stays the same and the members then point at
    // the newest generator and props, so Root and Expected follow that one.
    void SetUp() override {
        generator = GameObject::Create("Generator")->AddComponent<Generator>();
        entrance = &GameObject::Create("Entrance")->GetTransform();
        helicopter = &GameObject::Create("Helicopter")->GetTransform();
        entrance->SetPosition({100, 100, 100});
        helicopter->SetPosition({-100, 100, -100});
        generator->entrance = entrance;
        generator->helicopter = helicopter;
        for (const char* name : {"BuildingA", "BuildingB"})
            generator->buildings.push_back(Engine::Templates::Create(name));
        generator->planks.push_back(Engine::Templates::Create("Plank"));
        for (const char* name : {"Enemy0", "Enemy1", "Enemy2", "Boss"})
            generator->enemies.push_back(Engine::Templates::Create(name)->AddComponent<Enemy>());
    }

    Transform& Root() const { return generator->GetTransform(); }

    // The layout the same draws give, without the scene.
    RecordingBuilder Expected(uint32_t seed, int buildings, int maxEnemies, int maxEnemyIndex) const {
        Trevane::LayoutRequest r;
        r.buildingsCount = buildings;
        r.maxEnemies = maxEnemies;
        r.maxEnemyIndex = maxEnemyIndex;
        // Fixed at level index 0, so the result can be compared only with a generator running at
        // that index.
        r.levelIndex = 0;
        // The counts come from the live generator, so call this while its template lists are still
        // good.
        r.buildingTemplates = static_cast<int>(generator->buildings.size());
        r.plankTemplates = static_cast<int>(generator->planks.size());
        r.enemyTemplates = static_cast<int>(generator->enemies.size());
        // This reseeds and uses up the shared random stream. A caller must seed it again with the
        // same value before calling Generate, or the two layouts will differ.
        Random::InitState(seed);
        RecordingBuilder b;
        LevelLayout::Build(r, b);
        return b;
    }

    // Children in spawn order must be exactly the layout's placements.
    void ExpectChildrenMatch(const RecordingBuilder& expected) const {
        // Stops the helper before GetChild could go past the end. Children awaiting destruction
        // count too, so after a rebuild step one frame before calling this.
        ASSERT_EQ(Root().ChildCount(), expected.placed.size());
        for (size_t i = 0; i < expected.placed.size(); ++i) {
            Transform* child = Root().GetChild(i);
            const Placement& p = expected.placed[i];
            EXPECT_NEAR((child->Position() - p.pos).Magnitude(), 0.0f, 1e-4f) << "child " << i;
            EXPECT_TRUE(Quaternion::ApproximatelySame(child->Rotation(), p.rot)) << "child " << i;
            Enemy* enemy = child->GetComponent<Enemy>();
            // Sector -1 marks a building or plank, so an Enemy component must be present exactly
            // when the sector is 0 or more.
            EXPECT_EQ(enemy != nullptr, p.sector >= 0) << "child " << i;
            if (enemy != nullptr) {
                EXPECT_EQ(enemy->Sector(), p.sector) << "child " << i;
            }
        }
    }

    // Constructed before SetUp creates objects and destroyed after TearDown. The raw pointers
    // below own nothing.
    Engine::App app;
    Generator* generator = nullptr;
    Transform* entrance = nullptr;
    Transform* helicopter = nullptr;
};

TEST_F(GeneratorTest, BuildsTheLayoutUnderItselfAndPlacesTheProps) {
    const RecordingBuilder expected = Expected(42, 4, 3, 2);
    Random::InitState(42);
    const std::vector<Vector3> path = generator->Generate(4, 3, 2);
    // One start point plus one point for each of the 4 buildings.
    ASSERT_EQ(path.size(), 5u);
    ExpectChildrenMatch(expected);  // 4 buildings, 3 planks, 12 enemies

    EXPECT_EQ(helicopter->Position(), path.back());
    EXPECT_EQ(entrance->Position(), Vector3(path[0].x, -0.5f, path[0].z));
    // The entrance must face along the first leg of the path, from the start towards the first
    // building.
    EXPECT_NEAR((entrance->Forward() - (path[1] - path[0]).Normalized()).Magnitude(), 0.0f, 1e-5f);
}

TEST_F(GeneratorTest, NextGenerationRemovesThePreviousLevelAtTheEndOfTheFrame) {
    generator->Generate(3, 2, 1);
    app.Step(1.0f / 60.0f);
    // A Ref reads as false once its object is destroyed, so it can be tested after the frame where
    // a raw pointer would dangle.
    std::vector<Engine::Ref<GameObject>> old;
    for (size_t i = 0; i < Root().ChildCount(); ++i) old.emplace_back(&Root().GetChild(i)->GetGameObject());
    // 3 buildings, 2 planks between them, and 2 enemies on each building.
    ASSERT_EQ(old.size(), 3u + 2u + 6u);

    const RecordingBuilder expected = Expected(8, 2, 1, 1);
    Random::InitState(8);
    generator->Generate(2, 1, 1);
    // Until the frame ends both levels hang under the root: 11 old children plus 2 buildings, 1
    // plank and 2 enemies make 16.
    EXPECT_EQ(Root().ChildCount(), old.size() + expected.placed.size()) << "destruction waits";
    app.Step(1.0f / 60.0f);
    for (const auto& r : old) EXPECT_FALSE(r) << "old level object survived";
    ExpectChildrenMatch(expected);
}

// A seed whose first layout traps itself: the retry's objects alone remain.
TEST_F(GeneratorTest, RetryLeavesOnlyTheFinalLayout) {
    // Zero means no seed found yet, so the search starts at 1 and stops at the first seed that
    // clears twice.
    uint32_t seed = 0;
    for (uint32_t s = 1; s < 20000 && seed == 0; ++s)
        if (Expected(s, 8, 4, 3).clears >= 2) seed = s;
    ASSERT_NE(seed, 0u);
    const RecordingBuilder expected = Expected(seed, 8, 4, 3);

    Random::InitState(seed);
    const auto path = generator->Generate(8, 4, 3);
    ASSERT_EQ(path.size(), 9u);
    // Destruction waits for the end of the frame, so the dropped attempt's objects must be given
    // this step before the children are counted.
    app.Step(1.0f / 60.0f);
    ExpectChildrenMatch(expected);
    EXPECT_EQ(helicopter->Position(), path.back());
}

TEST_F(GeneratorTest, BadSetUpsLogOneErrorClearTheLevelAndLeaveThePropsAlone) {
    struct Case {
        const char* what;
        void (*spoil)(Generator&);
        int buildingsCount;
    };
    const Case cases[] = {
        {"zero buildings", [](Generator&) {}, 0},
        {"no building templates", [](Generator& g) { g.buildings.clear(); }, 3},
        {"no plank templates", [](Generator& g) { g.planks.clear(); }, 3},
        {"no enemy templates", [](Generator& g) { g.enemies.clear(); }, 3},
        {"a destroyed template", [](Generator& g) { Engine::DestroyImmediate(g.planks[0].Get()); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();  // a fresh generator with good templates
        // A good level first, so there is something to remove and the props stand where a real
        // generation put them.
        generator->Generate(2, 1, 1);
        const Vector3 heli = helicopter->Position();
        const Vector3 door = entrance->Position();
        c.spoil(*generator);

        // Opened after the good generation, so the count covers only the refused call.
        Engine::Log::Capture log;
        EXPECT_TRUE(generator->Generate(c.buildingsCount, 2, 1).empty());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        app.Step(1.0f / 60.0f);
        EXPECT_EQ(Root().ChildCount(), 0u) << "the previous level is removed";
        EXPECT_EQ(helicopter->Position(), heli);
        EXPECT_EQ(entrance->Position(), door);
    }
}

TEST_F(GeneratorTest, BossStandsAloneOnTheLastBuildingFromLevelIndexFour) {
    // 3 is the last index without a boss and 4 the first with one.
    for (int level : {3, 4, 8}) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        UseLevelIndex(level);
        ASSERT_EQ(Olvesk::GameKit::GameController::LevelIndex(), level);
        SetUp();
        Random::InitState(4);
        const auto path = generator->Generate(3, 2, 1);
        ASSERT_EQ(path.size(), 4u);
        std::map<int, std::vector<Enemy*>> bySector;
        std::vector<Enemy*> all;
        Root().GetGameObject().GetComponentsInChildren<Enemy>(all);
        for (Enemy* e : all) bySector[e->Sector()].push_back(e);
        EXPECT_EQ(bySector[0].size(), 2u);
        EXPECT_EQ(bySector[1].size(), 2u);
        // Three buildings give sectors 0 to 2, so this is the last one.
        const auto& last = bySector[2];
        if (level > 3) {
            ASSERT_EQ(last.size(), 1u);
            EXPECT_NE(last[0]->GetGameObject().Name().find("Boss"), std::string::npos);
            // The path begins with the start point, so the building of sector 2 is at path[3].
            const Vector3 offset = last[0]->GetTransform().Position() - path[3];
            // The height is zeroed to measure the horizontal distance alone; the next check covers
            // y.
            EXPECT_NEAR(Vector3(offset.x, 0, offset.z).Magnitude(), 5.55f, 1e-4f);
            EXPECT_FLOAT_EQ(offset.y, -0.5f);
        } else {
            EXPECT_EQ(last.size(), 2u);
        }
        for (Enemy* e : all) {
            // Below the last sector no boss may appear at any tested level; at level 3 the last
            // sector is checked as well.
            if (e->Sector() < 2 || level <= 3) {
                EXPECT_EQ(e->GetGameObject().Name().find("Boss"), std::string::npos);
            }
        }
    }
}

TEST_F(GeneratorTest, WorksWithoutProps) {
    generator->entrance = nullptr;
    generator->helicopter = nullptr;
    // Both props are optional: the path still comes back with the start and 2 buildings.
    EXPECT_EQ(generator->Generate(2, 1, 1).size(), 3u);
}

}  // namespace
