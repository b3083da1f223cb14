/*
 * Looks up the level's template paths in the registry and collects the handles in one struct.
 */
#include "content/LevelTemplates.h"

#include "content/TemplatePaths.h"
#include "engine/core/Resources.h"

namespace Trevane::Content {

LevelTemplates LevelTemplates::Load() {
    LevelTemplates t;
    // A missing path adds no entry, so later ones move up and an index may no longer match its
    // place in the path list.
    for (std::string_view path : TemplatePaths::kBuildings)
        if (Engine::GameObject* g = Engine::Resources::LoadTemplate(path)) t.buildings.emplace_back(g);
    for (std::string_view path : TemplatePaths::kPlanks)
        if (Engine::GameObject* g = Engine::Resources::LoadTemplate(path)) t.planks.emplace_back(g);
    // An enemy template must also carry an Enemy component, or it is left out.
    for (std::string_view path : TemplatePaths::kEnemies)
        if (Engine::GameObject* g = Engine::Resources::LoadTemplate(path))
            if (Trevane::Enemy* e = g->GetComponent<Trevane::Enemy>()) t.enemies.emplace_back(e);
    t.entrance = Engine::Resources::LoadTemplate(TemplatePaths::kEntrance);
    t.helicopter = Engine::Resources::LoadTemplate(TemplatePaths::kHelicopter);
    return t;
}

}  // namespace Trevane::Content
