/*
 * Turns an index into a template path, loads the template and hands back its component; null means
 * an index outside the table, a template that did not load or a missing component.
 */
#include "harness/ContentTemplates.h"

#include "content/TemplatePaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "level/Enemy.h"
#include "level/Projectile.h"

namespace Trevane::Harness {

using Trevane::Content::TemplatePaths;

Trevane::Enemy* EnemyTemplate(int kind) {
    if (kind < 0 || kind >= static_cast<int>(TemplatePaths::kEnemies.size())) return nullptr;
    Engine::GameObject* t = Engine::Resources::LoadTemplate(TemplatePaths::kEnemies[static_cast<std::size_t>(kind)]);
    return t ? t->GetComponent<Trevane::Enemy>() : nullptr;
}

// The enum's numeric value is the index, so the order of kProjectiles has to follow BoosterTypes.
Trevane::Projectile* ProjectileTemplate(Olvesk::GameKit::BoosterTypes booster) {
    const int b = static_cast<int>(booster);
    if (b < 0 || b >= static_cast<int>(TemplatePaths::kProjectiles.size())) return nullptr;
    Engine::GameObject* t = Engine::Resources::LoadTemplate(TemplatePaths::kProjectiles[static_cast<std::size_t>(b)]);
    return t ? t->GetComponent<Trevane::Projectile>() : nullptr;
}

}  // namespace Trevane::Harness
