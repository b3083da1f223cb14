#pragma once
// LevelPreview: drives the level scene until the level controller and the player exist. On
// its first frame it sizes the level from the level index (LevelSize), has the generator
// build it, hands the path to the camera glide and writes the level number on the HUD.
//
// Everything it refers to is a scene object it does not own.

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Text;
}

namespace Trevane {
class Generator;
}

namespace Trevane::Content {

class PathGlideCamera;

class LevelPreview : public Engine::ComponentT<LevelPreview> {
public:
    Engine::Ref<Trevane::Generator> generator;
    Engine::Ref<PathGlideCamera> glide;
    Engine::Ref<Engine::Text> levelLabel;

    // Builds a fresh level now (also what the first frame does).
    void BuildLevel();
    const std::vector<Engine::Vector3>& Path() const { return path_; }

protected:
    void Start() override { BuildLevel(); }

private:
    std::vector<Engine::Vector3> path_;
};

}  // namespace Trevane::Content
