#pragma once
// The weapons of the shop row. Arrays of weapon models and shop slots 0-2 use these values.

namespace Olvesk::GameKit {

enum class WeaponTypes { None = -1, Pistol = 0, Rifle = 1, Shotgun = 2 };

}  // namespace Olvesk::GameKit
