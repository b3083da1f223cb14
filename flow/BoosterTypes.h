#pragma once
// The elemental boosters. Arrays of booster models and projectile templates use these values;
// the booster's shop slot comes from flow/ItemCatalogue.h.

namespace Olvesk::GameKit {

enum class BoosterTypes { None = -1, Fire = 0, Ice = 1, Dirt = 2, Acid = 3 };

}  // namespace Olvesk::GameKit
