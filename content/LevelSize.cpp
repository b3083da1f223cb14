/*
 * Derives a level's size from its index; the last cap is reached at 18.
 */
#include "content/LevelSize.h"

#include "engine/math/Mathf.h"

namespace Trevane::Content {

LevelSize LevelSize::ForLevel(int levelIndex) {
    const int l = Engine::Mathf::Max(levelIndex, 0);
    LevelSize size;
    // Index 9 gives 9/3+2 = 5 buildings, 9/2 = 4 enemies in each and 9/4 = 2 as highest enemy
    // index.
    size.buildings = Engine::Mathf::Clamp(l / 3 + 2, 2, 8);
    size.enemiesPerBuilding = Engine::Mathf::Clamp(l / 2, 1, 4);
    size.maxEnemyIndex = Engine::Mathf::Clamp(l / 4, 1, 3);
    return size;
}

}  // namespace Trevane::Content
