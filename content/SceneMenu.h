#pragma once
// SceneMenu: the menu stand-in. A camera clearing to the menu colour, the game's name, the
// coin balance and level number (MenuInfo keeps them current) and a Play button that loads
// the level.

#include "engine/core/Scene.h"

namespace Trevane::Content {

class SceneMenu {
public:
    static void Build(Engine::Scene& scene);
};

}  // namespace Trevane::Content
