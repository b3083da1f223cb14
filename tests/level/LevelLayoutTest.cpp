// The level generator's grid walk, checked without scene objects: a recording builder stands
// in for the scene and the engine's global generator is seeded per case.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "level/LevelLayout.h"

namespace {

using Engine::Quaternion;
using Engine::Random;
using Engine::Vector3;
using Trevane::LayoutRequest;
using Trevane::LevelLayout;

enum class Kind { Plank, Building, Enemy };

struct Placement {
    Kind kind;
    int templateIndex;
    Vector3 pos;
    Quaternion rot;
    int sector;

    bool operator==(const Placement& o) const {
        return kind == o.kind && templateIndex == o.templateIndex && pos == o.pos && rot == o.rot && sector == o.sector;
    }
};

// Keeps what the current attempt placed and what earlier attempts had placed, plus the
// generator state at each Clear and at each building.
struct RecordingBuilder : Trevane::ILayoutBuilder {
    std::vector<Placement> placed;
    std::vector<std::vector<Placement>> earlierAttempts;
    std::vector<Random::State> statesAtClear;
    std::vector<std::vector<Random::State>> statesAtBuilding;  // per attempt

    void Clear() override {
        if (!statesAtClear.empty()) earlierAttempts.push_back(placed);
        placed.clear();
        statesAtBuilding.emplace_back();
        statesAtClear.push_back(Random::GetState());
    }
    void PlacePlank(int i, Vector3 p, Quaternion r) override { placed.push_back({Kind::Plank, i, p, r, -1}); }
    void PlaceBuilding(int i, Vector3 p, Quaternion r) override {
        placed.push_back({Kind::Building, i, p, r, -1});
        statesAtBuilding.back().push_back(Random::GetState());
    }
    void PlaceEnemy(int i, Vector3 p, int sector) override {
        placed.push_back({Kind::Enemy, i, p, Quaternion::Identity(), sector});
    }

    std::vector<Placement> Of(Kind kind) const {
        std::vector<Placement> out;
        for (const Placement& p : placed)
            if (p.kind == kind) out.push_back(p);
        return out;
    }
    int Attempts() const { return static_cast<int>(statesAtClear.size()); }
};

// The level controller's sizing by level index.
LayoutRequest ForLevel(int level) {
    LayoutRequest r;
    r.levelIndex = level;
    r.buildingsCount = std::clamp(level / 3 + 2, 2, 8);
    r.maxEnemies = std::clamp(level / 2, 1, 4);
    r.maxEnemyIndex = std::clamp(level / 4, 1, 3);
    r.buildingTemplates = 3;
    r.plankTemplates = 2;
    r.enemyTemplates = 5;  // regular 0..3, boss 4
    return r;
}

// Exactly one non-zero component, of the given length (to float rounding of sums).
bool OnGridAxis(Vector3 d, float length) {
    const int nonZero = (d.x != 0.0f) + (d.y != 0.0f) + (d.z != 0.0f);
    return nonZero == 1 && std::fabs(std::fabs(d.x + d.y + d.z) - length) < 1e-4f;
}

Vector3 Horizontal(Vector3 v) { return {v.x, 0.0f, v.z}; }

// Everything a layout must satisfy, whatever the draws.
void CheckLayout(const LayoutRequest& r, const std::vector<Vector3>& path, const RecordingBuilder& b) {
    const int n = r.buildingsCount;
    const bool boss = r.levelIndex > 3;
    ASSERT_EQ(path.size(), static_cast<size_t>(n) + 1);
    for (const Vector3& p : path) EXPECT_EQ(p.y, 0.0f);

    // Centres: start at the origin, step 19.5 along a grid axis, never share a cell.
    EXPECT_EQ(path[1], Vector3::Zero());
    for (int i = 2; i <= n; ++i) EXPECT_TRUE(OnGridAxis(path[i] - path[i - 1], 19.5f)) << "step " << i;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) EXPECT_NE(path[i], path[j]) << "cells " << i << ", " << j;

    // Entry point: 5.5 from the first centre, opposite its exit, never a centre.
    EXPECT_TRUE(OnGridAxis(path[0] - path[1], 5.5f));
    if (n >= 2) {
        EXPECT_EQ(path[0], -((path[2] - path[1]) / 19.5f) * 5.5f);
    }
    for (int i = 1; i <= n; ++i) EXPECT_NE(path[0], path[i]);

    // Buildings on the centres, quarter-turn yaws; planks bridging each pair.
    const auto buildings = b.Of(Kind::Building);
    const auto planks = b.Of(Kind::Plank);
    ASSERT_EQ(buildings.size(), static_cast<size_t>(n));
    ASSERT_EQ(planks.size(), static_cast<size_t>(n - 1));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(buildings[i].pos, path[i + 1]);
        const float yaw = buildings[i].rot.EulerAngles().y;
        EXPECT_NEAR(std::remainder(yaw, 90.0f), 0.0f, 1e-3f) << yaw;
        EXPECT_LT(buildings[i].templateIndex, r.buildingTemplates);
    }
    for (int i = 0; i + 1 < n; ++i) {
        const Vector3 dir = (path[i + 2] - path[i + 1]) / 19.5f;
        EXPECT_EQ(planks[i].pos, path[i + 1] + dir * 6.65f);
        EXPECT_TRUE(Quaternion::ApproximatelySame(planks[i].rot, Quaternion::LookRotation(dir)));
        EXPECT_LT(planks[i].templateIndex, r.plankTemplates);
    }

    // Enemies by sector, in building order.
    std::map<int, std::vector<Placement>> bySector;
    int lastSector = -1;
    for (const Placement& e : b.Of(Kind::Enemy)) {
        EXPECT_GE(e.sector, lastSector) << "enemies come building by building";
        lastSector = e.sector;
        bySector[e.sector].push_back(e);
    }
    for (int i = 0; i < n; ++i) {
        const auto& group = bySector[i];
        const Vector3 centre = path[i + 1];
        if (boss && i == n - 1) {
            ASSERT_EQ(group.size(), 1u) << "the boss stands alone";
            EXPECT_EQ(group[0].templateIndex, r.enemyTemplates - 1);
        } else {
            ASSERT_EQ(group.size(), static_cast<size_t>(r.maxEnemies)) << "building " << i;
        }
        if (group.empty()) continue;
        // Standing spot: 5.55 toward the exit (toward the next building when there is one),
        // 0.5 below the centre; the first enemy stands exactly on it.
        const Vector3 spot = group[0].pos;
        EXPECT_EQ(spot.y, -0.5f);
        EXPECT_TRUE(OnGridAxis(Horizontal(spot - centre), 5.55f));
        if (i + 1 < n) {
            EXPECT_EQ(spot, centre + (path[i + 2] - centre) / 19.5f * 5.55f - Vector3(0, 0.5f, 0));
        }
        int zeros = 0;
        for (size_t k = 0; k < group.size(); ++k) {
            const Vector3 d = group[k].pos - spot;
            const float bound = 1.1f * static_cast<float>(k) + 1e-5f;
            EXPECT_EQ(d.y, 0.0f);
            EXPECT_LE(std::fabs(d.x), bound) << "k " << k;
            EXPECT_LE(std::fabs(d.z), bound) << "k " << k;
            const int t = group[k].templateIndex;
            if (!(boss && i == n - 1)) {
                EXPECT_GE(t, 0);
                EXPECT_LE(t, std::max(r.maxEnemyIndex, 1));
            }
            if (t == 0) ++zeros;
        }
        if (i >= 2 || boss) {
            EXPECT_EQ(zeros, 0) << "template 0 on building " << i;
        }
        EXPECT_LE(zeros, 3);
    }
    for (const auto& [sector, group] : bySector) EXPECT_LT(sector, n);
}

class LevelLayoutByLevel : public ::testing::TestWithParam<int> {};

TEST_P(LevelLayoutByLevel, EverySeedGivesAValidLayout) {
    const LayoutRequest r = ForLevel(GetParam());
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        Random::InitState(seed);
        RecordingBuilder b;
        const auto path = LevelLayout::Build(r, b);
        CheckLayout(r, path, b);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLayoutByLevel, ::testing::Values(0, 2, 3, 4, 5, 8, 12, 18, 40));

// Buildings 0 and 1 at level index <= 3 with maxEnemyIndex 0 draw only zeros: the first three
// stay template 0, the fourth becomes 1; from building 2 on, and from level index 4 on, every
// zero becomes 1.
TEST(LevelLayout, TemplateZeroOnlyOnFirstTwoBuildingsAtMostThreeTimes) {
    struct Case {
        int level;
        std::vector<std::vector<int>> templatesByBuilding;
    };
    const Case cases[] = {
        {0, {{0, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}}},
        {3, {{0, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}}},
        {4, {{1, 1, 1, 1}, {1, 1, 1, 1}, {2}}},  // last building: the boss (template 2)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        LayoutRequest r;
        r.levelIndex = c.level;
        r.buildingsCount = 3;
        r.maxEnemies = 4;
        r.maxEnemyIndex = 0;
        r.buildingTemplates = r.plankTemplates = 1;
        r.enemyTemplates = 3;
        Random::InitState(7);
        RecordingBuilder b;
        ASSERT_EQ(LevelLayout::Build(r, b).size(), 4u);
        std::vector<std::vector<int>> got(3);
        for (const Placement& e : b.Of(Kind::Enemy)) got[e.sector].push_back(e.templateIndex);
        EXPECT_EQ(got, c.templatesByBuilding);
    }
}

// At level index <= 3 with maxEnemyIndex 1, buildings 0 and 1 hold template 0 or 1 about
// equally; later buildings only 1.
TEST(LevelLayout, TemplateZeroAndOneEquallyLikelyOnFirstBuildings) {
    LayoutRequest r = ForLevel(0);
    r.buildingsCount = 4;
    r.maxEnemies = 3;
    int counts[2] = {0, 0};
    Random::InitState(99);
    for (int run = 0; run < 400; ++run) {
        RecordingBuilder b;
        LevelLayout::Build(r, b);
        for (const Placement& e : b.Of(Kind::Enemy)) {
            if (e.sector < 2)
                ++counts[e.templateIndex];
            else
                EXPECT_EQ(e.templateIndex, 1);
        }
    }
    // 2400 draws; a fair coin stays well within 45..55 %.
    EXPECT_NEAR(counts[0] / 2400.0, 0.5, 0.05);
}

TEST(LevelLayout, SingleBuildingAndNoEnemies) {
    struct Case {
        int level, buildings, maxEnemies;
        size_t enemies;
    };
    const Case cases[] = {
        {0, 1, 2, 2},  // one building, its two regular enemies
        {4, 1, 3, 1},  // the only building holds the boss alone
        {0, 3, 0, 0},  // no enemies at all
        {4, 3, 0, 1},  // only the boss
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " buildings " << c.buildings);
        LayoutRequest r = ForLevel(c.level);
        r.buildingsCount = c.buildings;
        r.maxEnemies = c.maxEnemies;
        Random::InitState(3);
        RecordingBuilder b;
        const auto path = LevelLayout::Build(r, b);
        CheckLayout(r, path, b);
        EXPECT_EQ(b.Of(Kind::Enemy).size(), c.enemies);
        if (c.buildings == 1) {
            EXPECT_TRUE(b.Of(Kind::Plank).empty());
        }
    }
}

// Two buildings, drawn by hand in the documented order: building pick, yaw, exit side,
// per enemy template/dx/dz; then plank pick, building pick, yaw, exit sides, enemies.
TEST(LevelLayout, DrawsInTheDocumentedOrder) {
    LayoutRequest r = ForLevel(0);
    r.maxEnemies = 2;
    r.buildingTemplates = 3;
    r.plankTemplates = 4;
    for (uint32_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        Random::InitState(seed);
        RecordingBuilder b;
        const auto path = LevelLayout::Build(r, b);
        ASSERT_EQ(b.Attempts(), 1);
        const Random::State afterBuild = Random::GetState();

        Random::InitState(seed);
        std::vector<Placement> expected;
        auto enemies = [&](int sector, Vector3 spot) {
            for (int k = 0; k < 2; ++k) {
                const int q = Random::Range(0, 2);
                const float dx = Random::Range(-1.1f, 1.1f);
                const float dz = Random::Range(-1.1f, 1.1f);
                const int t = q != 0 ? q : (sector >= 2 ? 1 : 0);
                expected.push_back({Kind::Enemy, t, spot + Vector3(dx * k, 0, dz * k), Quaternion::Identity(), sector});
            }
        };
        const int b0 = Random::Range(0, 3);
        const int yaw0 = Random::Range(0, 4);
        expected.push_back({Kind::Building, b0, Vector3::Zero(), Quaternion::Euler(0, 90.0f * yaw0, 0), -1});
        const int exit0 = Random::Range(0, 4);  // nothing to avoid yet: the first draw passes
        const Vector3 dir0 = LevelLayout::SideToDir(exit0);
        enemies(0, dir0 * 5.55f - Vector3(0, 0.5f, 0));
        const int plank = Random::Range(0, 4);
        expected.push_back({Kind::Plank, plank, dir0 * 6.65f, LevelLayout::SideToRot(exit0), -1});
        const Vector3 centre1 = dir0 * 19.5f;
        const int b1 = Random::Range(0, 3);
        const int yaw1 = Random::Range(0, 4);
        expected.push_back({Kind::Building, b1, centre1, Quaternion::Euler(0, 90.0f * yaw1, 0), -1});
        int exit1 = Random::Range(0, 4);
        while (exit1 == LevelLayout::InvertSide(exit0)) exit1 = Random::Range(0, 4);
        enemies(1, centre1 + LevelLayout::SideToDir(exit1) * 5.55f - Vector3(0, 0.5f, 0));

        EXPECT_EQ(b.placed, expected);
        EXPECT_EQ(path, (std::vector<Vector3>{-dir0 * 5.5f, Vector3::Zero(), centre1}));
        EXPECT_EQ(Random::GetState(), afterBuild) << "no further draws";
    }
}

// A fixed seed repeats the layout, also when an exit search fails and the level is built
// again; and the retry is exactly a fresh build from the generator state it started with.
TEST(LevelLayout, RepeatableWithASeedIncludingRetries) {
    const LayoutRequest r = ForLevel(18);
    uint32_t retrySeed = 0;
    for (uint32_t seed = 1; seed < 20000 && retrySeed == 0; ++seed) {
        Random::InitState(seed);
        RecordingBuilder b;
        LevelLayout::Build(r, b);
        if (b.Attempts() >= 2) retrySeed = seed;  // the initial clear plus a retry
    }
    ASSERT_NE(retrySeed, 0u) << "no seed needed a retry";

    for (uint32_t seed : {5u, retrySeed}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        Random::InitState(seed);
        RecordingBuilder first;
        const auto path1 = LevelLayout::Build(r, first);
        const Random::State after1 = Random::GetState();
        Random::InitState(seed);
        RecordingBuilder second;
        const auto path2 = LevelLayout::Build(r, second);
        EXPECT_EQ(path1, path2);
        EXPECT_EQ(first.placed, second.placed);
        EXPECT_EQ(first.Attempts(), second.Attempts());
        EXPECT_EQ(Random::GetState(), after1);
        CheckLayout(r, path1, first);

        // Replaying from the state at the last clear builds the same level in one attempt.
        Random::SetState(first.statesAtClear.back());
        RecordingBuilder replay;
        EXPECT_EQ(LevelLayout::Build(r, replay), path1);
        EXPECT_EQ(replay.Attempts(), 1);
        EXPECT_EQ(replay.placed, first.placed);
    }
}

// The building whose exit search fails still takes an eleventh, untested side for its
// enemies' standing spot, places its enemies, and the retry begins right after their draws.
TEST(LevelLayout, FailedExitSearchStillCompletesItsBuilding) {
    LayoutRequest r = ForLevel(12);  // 6 buildings, 4 enemies, no boss on the failing one (checked)
    int found = 0;
    for (uint32_t seed = 1; seed < 50000 && found < 3; ++seed) {
        Random::InitState(seed);
        RecordingBuilder probe;
        LevelLayout::Build(r, probe);
        if (probe.Attempts() < 2) continue;

        const std::vector<Placement>& failed = probe.earlierAttempts[0];
        std::vector<Vector3> centres;
        for (const Placement& p : failed)
            if (p.kind == Kind::Building) centres.push_back(p.pos);
        const int i = static_cast<int>(centres.size()) - 1;           // the building whose search failed
        if (i == r.buildingsCount - 1 && r.levelIndex > 3) continue;  // a boss building draws no enemies
        ++found;
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", building " << i);

        Random::SetState(probe.statesAtBuilding[0].back());
        for (int test = 0; test < 10; ++test) Random::Range(0, 4);
        const int untested = Random::Range(0, 4);
        const Vector3 spot = centres.back() + LevelLayout::SideToDir(untested) * 5.55f - Vector3(0, 0.5f, 0);
        std::vector<Placement> enemies;
        for (const Placement& p : failed)
            if (p.kind == Kind::Enemy && p.sector == i) enemies.push_back(p);
        ASSERT_EQ(enemies.size(), static_cast<size_t>(r.maxEnemies));
        EXPECT_EQ(enemies[0].pos, spot);
        for (int k = 0; k < r.maxEnemies * 3; ++k) Random::Range(0, 4);  // template, dx, dz each
        EXPECT_EQ(Random::GetState(), probe.statesAtClear[1]) << "the retry starts after exactly these draws";
        EXPECT_EQ(failed.back().sector, i) << "no further building follows";
    }
    EXPECT_EQ(found, 3) << "too few seeds with a failed search";
}

TEST(LevelLayout, BadRequestsLogOneErrorAndGiveAnEmptyPath) {
    struct Case {
        const char* what;
        int buildingsCount, maxEnemies, maxEnemyIndex, level, buildingT, plankT, enemyT;
        bool ok;
    };
    const Case cases[] = {
        {"no buildings", 0, 1, 1, 0, 1, 1, 2, false},
        {"negative count", -3, 1, 1, 0, 1, 1, 2, false},
        {"no building templates", 2, 1, 1, 0, 0, 1, 2, false},
        {"no plank templates", 2, 1, 1, 0, 1, 0, 2, false},
        {"one building needs no plank", 1, 1, 1, 0, 1, 0, 2, true},
        {"no enemy templates", 2, 1, 1, 0, 1, 1, 0, false},
        {"too few for maxEnemyIndex", 2, 1, 2, 0, 1, 1, 2, false},
        {"no enemies, no templates", 2, 0, 1, 0, 1, 1, 0, true},
        {"boss needs a template", 2, 0, 1, 4, 1, 1, 0, false},
        {"boss alone on the only building", 1, 2, 3, 4, 1, 0, 1, true},
        {"zero turns into one from building 2", 3, 1, 0, 0, 1, 1, 1, false},
        {"template 0 alone suffices on two buildings", 2, 3, 0, 0, 1, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutRequest r;
        r.buildingsCount = c.buildingsCount;
        r.maxEnemies = c.maxEnemies;
        r.maxEnemyIndex = c.maxEnemyIndex;
        r.levelIndex = c.level;
        r.buildingTemplates = c.buildingT;
        r.plankTemplates = c.plankT;
        r.enemyTemplates = c.enemyT;
        Random::InitState(1);
        Engine::Log::Capture log;
        RecordingBuilder b;
        const auto path = LevelLayout::Build(r, b);
        EXPECT_EQ(b.Attempts(), 1);
        if (c.ok) {
            EXPECT_EQ(path.size(), static_cast<size_t>(c.buildingsCount) + 1);
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
        } else {
            EXPECT_TRUE(path.empty());
            EXPECT_TRUE(b.placed.empty());
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
            EXPECT_TRUE(log.Contains("Generator")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        }
    }
}

// A walk of hundreds of buildings almost surely traps itself every time: the retries stop at
// the cap with one error line instead of spinning for ever.
TEST(LevelLayout, HopelessSizesStopAfterTheAttemptCap) {
    LayoutRequest r = ForLevel(0);
    r.buildingsCount = 400;
    r.maxEnemies = 0;
    Random::InitState(21);
    Engine::Log::Capture log;
    RecordingBuilder b;
    EXPECT_TRUE(LevelLayout::Build(r, b).empty());
    EXPECT_EQ(b.Attempts(), LevelLayout::MaxAttempts + 1);  // the first clear, the retries, the final clear
    EXPECT_TRUE(b.placed.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST(LevelLayout, SidesTable) {
    struct Case {
        int side, opposite;
        Vector3 dir;
        float yaw;
    };
    const Case cases[] = {
        {0, 2, {1, 0, 0}, 90}, {1, 3, {0, 0, 1}, 0}, {2, 0, {-1, 0, 0}, 270}, {3, 1, {0, 0, -1}, 180}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelLayout::InvertSide(c.side), c.opposite);
        EXPECT_EQ(LevelLayout::SideToDir(c.side), c.dir);
        const Vector3 f = LevelLayout::SideToRot(c.side) * Vector3::Forward();
        EXPECT_NEAR((f - c.dir).Magnitude(), 0.0f, 1e-5f) << "side " << c.side;
        EXPECT_NEAR(LevelLayout::SideToRot(c.side).EulerAngles().y, c.yaw, 1e-3f);
    }
}

TEST(LevelLayout, EntranceStandsOnTheEntryPointFacingTheFirstBuilding) {
    const std::vector<Vector3> path{{0, 0, -5.5f}, {0, 0, 0}, {19.5f, 0, 0}};
    EXPECT_EQ(LevelLayout::EntrancePosition(path), Vector3(0, -0.5f, -5.5f));
    const Vector3 f = LevelLayout::EntranceRotation(path) * Vector3::Forward();
    EXPECT_NEAR((f - Vector3::Forward()).Magnitude(), 0.0f, 1e-5f);
}

}  // namespace
