#pragma once
// SceneLevel: the level. Sun and ambient light, the street and a distant skyline, the
// generator filled with the registered templates, the entrance and helicopter props (scene
// objects outside the generator's subtree, which it moves), the player (PlayerRig), the game
// screen (SceneLevelUi) and the level controller, which builds the level on its first frame
// and again on every restart.
//
// The templates must be registered first (Content::Install); missing ones leave the
// generator refusing to build, with the scene still running.

#include "engine/core/Scene.h"

namespace Trevane::Content {

class SceneLevel {
public:
    static void Build(Engine::Scene& scene);
};

}  // namespace Trevane::Content
