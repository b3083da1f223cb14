#pragma once
// SceneStart: the title card. A camera clearing to the title colour, the game's name, and a
// SceneSwitcher that moves on to the menu after kTitleSeconds.

#include "engine/core/Scene.h"

namespace Trevane::Content {

class SceneStart {
public:
    static constexpr float kTitleSeconds = 1.8f;
    static constexpr const char* kTitle = "TREVANE";

    static void Build(Engine::Scene& scene);
};

}  // namespace Trevane::Content
