#pragma once
// TemplatesEnemies: the enemy templates, in the generator's order: four regular kinds from
// the weakest (index 0, only met on the first buildings of early levels) to the heaviest,
// then the boss, bigger and red. Each is an Enemy with a capsule collider and a kinematic
// body on the "Entity" layer (wired to the Enemy's coll and rigid). Its look is a child
// "Model" (scaled per kind) holding a capsule body, a head with a visor facing +z, boots,
// and two arms pivoted at the shoulders so animation can swing them.

#include "content/TemplateMeshes.h"

namespace Trevane::Content {

class TemplatesEnemies {
public:
    static void Register(const TemplateMeshes& meshes);
};

}  // namespace Trevane::Content
