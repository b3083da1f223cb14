#pragma once
// The content's own templates, as Content::Install registered them (Session::BuildBare or
// any Build*), for small scenes built by hand: enemies with their capsule, model, animator and
// health bar; shots with their layer and impact effect. Null when the content is not installed.

#include "flow/BoosterTypes.h"

namespace Trevane {
class Enemy;
class Projectile;
}  // namespace Trevane

namespace Trevane::Harness {

// Kind 0..3 the regular enemies from the weakest, 4 the boss.
Trevane::Enemy* EnemyTemplate(int kind);
Trevane::Projectile* ProjectileTemplate(Olvesk::GameKit::BoosterTypes booster);

}  // namespace Trevane::Harness
