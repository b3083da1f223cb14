/*
 * Walks a random path of buildings over a grid and reports each placement to an ILayoutBuilder as
 * it is drawn. Build validates the request, then repeats TryBuild until a walk finds an exit at
 * each building or MaxAttempts is used up; a failed walk has already placed objects, so the
 * builder is cleared after it. Sides are numbers, 0 to 3 for right, forward, left and back, and
 * the three side helpers must agree on them.
 */
#include "level/LevelLayout.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace Trevane {

using Engine::Quaternion;
using Engine::Random;
using Engine::Vector3;

int LevelLayout::InvertSide(int side) {
    switch (side) {
        case 0: return 2;
        case 1: return 3;
        case 2: return 0;
        default: return 1;
    }
}

Vector3 LevelLayout::SideToDir(int side) {
    switch (side) {
        case 0: return Vector3::Right();
        case 1: return Vector3::Forward();
        case 2: return Vector3::Left();
        default: return Vector3::Back();
    }
}

Quaternion LevelLayout::SideToRot(int side) {
    switch (side) {
        case 0: return Quaternion::Euler(0.0f, 90.0f, 0.0f);
        case 1: return Quaternion::Euler(0.0f, 0.0f, 0.0f);
        case 2: return Quaternion::Euler(0.0f, 270.0f, 0.0f);
        default: return Quaternion::Euler(0.0f, 180.0f, 0.0f);
    }
}

// Returns the first problem found, or an empty text if there is none. A single building needs no
// plank template, since a plank only joins a building to the one before it.
std::string LevelLayout::Validate(const LayoutRequest& r) {
    if (r.buildingsCount < 1) return "buildingsCount must be at least 1, got " + std::to_string(r.buildingsCount);
    if (r.buildingTemplates < 1) return "no building templates";
    if (r.buildingsCount >= 2 && r.plankTemplates < 1) return "no plank templates";

    const bool boss = r.levelIndex > 3;
    if (boss && r.enemyTemplates < 1) return "no enemy templates (the boss is the last one)";

    // Regular enemies stand on every building but the boss's.
    const int regularBuildings = boss ? r.buildingsCount - 1 : r.buildingsCount;
    if (r.maxEnemies >= 1 && regularBuildings >= 1) {
        // With maxEnemyIndex 0 and three regular buildings one template would cover the draws, but
        // the third building swaps 0 for 1, so two are needed.
        int needed = std::max(r.maxEnemyIndex, 0) + 1;
        // Template 0 turns into template 1 from the third building on, after three uses in
        // one building, and from level index 4 on.
        const bool zeroBecomesOne = regularBuildings >= 3 || r.maxEnemies > 3 || boss;
        if (zeroBecomesOne) needed = std::max(needed, 2);
        if (r.enemyTemplates < needed)
            return "enemies holds " + std::to_string(r.enemyTemplates) + " templates, " + std::to_string(needed) +
                   " needed";
    }
    return {};
}

std::vector<Vector3> LevelLayout::Build(const LayoutRequest& request, ILayoutBuilder& builder) {
    // Clearing comes before validation, so a bad request also removes the previous level.
    builder.Clear();
    const std::string problem = Validate(request);
    if (!problem.empty()) {
        Engine::Log::Error("Generator: cannot build a level: " + problem);
        return {};
    }

    std::vector<Vector3> path;
    path.reserve(static_cast<size_t>(request.buildingsCount) + 1);
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        // A retry starts over with the same arguments, exactly as a fresh call would.
        if (attempt > 0) builder.Clear();
        path.clear();
        if (TryBuild(request, builder, path)) return path;
    }
    builder.Clear();
    Engine::Log::Error("Generator: no layout of " + std::to_string(request.buildingsCount) + " buildings found in " +
                       std::to_string(MaxAttempts) + " attempts");
    return {};
}

// Returns false once a building finds no free exit, though that building is still fully placed and
// path then holds a partial walk. The last building needs an exit too, because its enemies stand
// on that side.
bool LevelLayout::TryBuild(const LayoutRequest& r, ILayoutBuilder& builder, std::vector<Vector3>& path) {
    Vector3 pos = Vector3::Zero();
    int previousExit = -1;
    bool success = true;

    for (int i = 0; i < r.buildingsCount && success; ++i) {
        int back = -1;
        if (previousExit >= 0) {
            const Vector3 previousCentre = pos;
            const Vector3 dir = SideToDir(previousExit);
            pos = pos + dir * BuildingDistance;
            back = InvertSide(previousExit);
            const int plank = Random::Range(0, r.plankTemplates);
            builder.PlacePlank(plank, previousCentre + dir * PlankOffset, SideToRot(previousExit));
        }

        const int building = Random::Range(0, r.buildingTemplates);
        const int quarterTurns = Random::Range(0, 4);
        builder.PlaceBuilding(building, pos, Quaternion::Euler(0.0f, 90.0f * static_cast<float>(quarterTurns), 0.0f));

        // Exit side: up to ExitTests tested draws; after that one untested draw and a retry.
        int exit = -1;
        for (int test = 0; test < ExitTests; ++test) {
            const int side = Random::Range(0, 4);
            const Vector3 next = pos + SideToDir(side) * BuildingDistance;
            // By now path holds the earlier centres but not the current one, so a tested exit
            // can't lead onto a building already placed.
            if (side != back && std::find(path.begin(), path.end(), next) == path.end()) {
                exit = side;
                break;
            }
        }
        if (exit < 0) {
            exit = Random::Range(0, 4);
            success = false;
        }

        // The entry point lies opposite the first exit, so it has to wait for that draw: exit 0
        // (right) puts it EntryOffset to the left of the origin, where the first building stands.
        if (i == 0) path.push_back(SideToDir(InvertSide(exit)) * EntryOffset);
        path.push_back(pos);
        previousExit = exit;

        const Vector3 spot = pos + SideToDir(exit) * StandOffset - Vector3(0.0f, StandDrop, 0.0f);
        if (i == r.buildingsCount - 1 && r.levelIndex > 3)
            builder.PlaceEnemy(r.enemyTemplates - 1, spot, r.buildingsCount - 1);
        else
            PlaceEnemies(r, builder, i, spot);
    }
    return success;
}

void LevelLayout::PlaceEnemies(const LayoutRequest& r, ILayoutBuilder& builder, int building, Vector3 spot) {
    int zeroCount = 0;
    for (int k = 0; k < r.maxEnemies; ++k) {
        // The integer upper bound is exclusive, hence the + 1. Four draws of 0 in the first
        // building, at level index 3 or lower, give templates 0, 0, 0 and 1.
        const int q = Random::Range(0, r.maxEnemyIndex + 1);
        int t = q;
        if (q == 0) {
            if (building >= 2) {
                t = 1;
            } else {
                ++zeroCount;
                t = (zeroCount > 3 || r.levelIndex > 3) ? 1 : 0;
            }
        }
        const float dx = Random::Range(-ScatterBound, ScatterBound);
        const float dz = Random::Range(-ScatterBound, ScatterBound);
        const float n = static_cast<float>(k);
        // The offset grows with k: enemy 0 stands exactly on the spot, which the helicopter's
        // placement relies on, and enemy 3 up to three times ScatterBound away on each axis.
        builder.PlaceEnemy(t, spot + Vector3(dx * n, 0.0f, dz * n), building);
    }
}

Vector3 LevelLayout::EntrancePosition(const std::vector<Vector3>& path) {
    return {path[0].x, EntranceHeight, path[0].z};
}

Quaternion LevelLayout::EntranceRotation(const std::vector<Vector3>& path) {
    return Quaternion::LookRotation((path[1] - path[0]).Normalized());
}

Quaternion LevelLayout::HelicopterRotation(const std::vector<Vector3>& path, const Vector3* standingSpot) {
    if (path.size() < 2) return Quaternion::Identity();
    const Vector3 centre = path.back();
    Vector3 back = path[path.size() - 2] - centre;
    back.y = 0.0f;
    back = back.Normalized();
    // Beside the way in: the side away from the standing spot when the exit turns off to one
    // side, else either side.
    Vector3 side(back.z, 0.0f, -back.x);
    if (standingSpot != nullptr) {
        Vector3 exit = *standingSpot - centre;
        exit.y = 0.0f;
        exit = exit.Normalized();
        // The dot product is about 1, 0 or -1: exit on this side, straight ahead or on the other
        // side. Coming in from the left, back is (-1, 0, 0) and side (0, 0, 1); a forward exit
        // gives 1, side flips, and the corner points left and back.
        if (Vector3::Dot(exit, side) > 0.5f) side = side * -1.0f;
    }
    const Vector3 corner = (back + side).Normalized();
    return Quaternion::LookRotation(corner);
}

}  // namespace Trevane
