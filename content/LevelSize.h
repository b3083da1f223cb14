#pragma once
// LevelSize: how big a level is for a level index L (integer division, clamped): buildings
// L/3+2 (2-8), enemies per building L/2 (1-4), highest regular enemy template L/4 (1-3).
// A negative index (a damaged save) is sized like level 0.

namespace Trevane::Content {

struct LevelSize {
    int buildings = 2;
    int enemiesPerBuilding = 1;
    int maxEnemyIndex = 1;

    static LevelSize ForLevel(int levelIndex);
};

}  // namespace Trevane::Content
