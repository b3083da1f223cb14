#pragma once
// RoofGeometry: the measures the level's templates agree on. Building centres lie at y = 0
// on the generator's grid; the walkable roofs sit half a unit lower, where the generator puts
// the enemies' feet and the entrance. Every side of a roof has an opening in its parapet at
// the middle, where planks from the neighbours land (buildings turn in quarter turns only).

#include "level/LevelLayout.h"

namespace Trevane::Content {

struct RoofGeometry {
    static constexpr float kRoofY = -LevelLayout::StandDrop;  // walkable roof surface
    static constexpr float kGroundY = -20.0f;                 // street level
    static constexpr float kHalfWidth = 6.5f;                 // roof edge from the centre
    static constexpr float kParapetHeight = 0.45f;
    static constexpr float kParapetThickness = 0.3f;
    static constexpr float kOpening = 3.0f;  // gap in the middle of every parapet side
    // Gap between neighbouring roofs, which a plank spans from its pivot onwards.
    static constexpr float kGap = LevelLayout::BuildingDistance - 2.0f * kHalfWidth;
};

}  // namespace Trevane::Content
