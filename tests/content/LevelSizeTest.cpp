// LevelSize: the level's size by level index, with its clamps.

#include <gtest/gtest.h>

#include <climits>

#include "content/LevelSize.h"

namespace ContentTest {
namespace {

using Trevane::Content::LevelSize;

TEST(LevelSize, FollowsTheIndexWithinItsBounds) {
    struct Case {
        int level, buildings, enemies, maxIndex;
    };
    const Case cases[] = {
        {0, 2, 1, 1},   {2, 2, 1, 1},   {3, 3, 1, 1},   {4, 3, 2, 1},   {6, 4, 3, 1},
        {8, 4, 4, 2},   {9, 5, 4, 2},   {12, 6, 4, 3},  {15, 7, 4, 3},  {18, 8, 4, 3},
        {500, 8, 4, 3}, {INT_MAX, 8, 4, 3},
        {-1, 2, 1, 1},  {INT_MIN, 2, 1, 1},  // a damaged save plays like the first level
    };
    for (const Case& c : cases) {
        const LevelSize s = LevelSize::ForLevel(c.level);
        EXPECT_EQ(s.buildings, c.buildings) << c.level;
        EXPECT_EQ(s.enemiesPerBuilding, c.enemies) << c.level;
        EXPECT_EQ(s.maxEnemyIndex, c.maxIndex) << c.level;
    }
}

}  // namespace
}  // namespace ContentTest
