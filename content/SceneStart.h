#pragma once
// SceneStart: the title card. A camera clearing to the title colour, the game's name, a
// SceneSwitcher that moves on to the menu after kTitleSeconds, the music player (it survives
// the scene loads) and, with a window, the performance scaler.

#include "engine/core/Scene.h"

namespace Trevane::Content {

class SceneStart {
public:
    static constexpr float kTitleSeconds = 1.8f;
    static constexpr const char* kTitle = "TREVANE";

    static void Build(Engine::Scene& scene);
};

}  // namespace Trevane::Content
