#pragma once
// LevelTemplates: the level's templates as the Resources registry holds them, gathered for
// a scene builder. Handles only: the templates belong to the App. A path that is not
// registered leaves its entry out (Resources has logged it), so a Generator filled from an
// incomplete set refuses to build rather than crash.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "level/Enemy.h"

namespace Trevane::Content {

struct LevelTemplates {
    std::vector<Engine::Ref<Engine::GameObject>> buildings;
    std::vector<Engine::Ref<Engine::GameObject>> planks;
    std::vector<Engine::Ref<Trevane::Enemy>> enemies;  // regular kinds, then the boss
    Engine::Ref<Engine::GameObject> entrance;
    Engine::Ref<Engine::GameObject> helicopter;

    static LevelTemplates Load();
};

}  // namespace Trevane::Content
