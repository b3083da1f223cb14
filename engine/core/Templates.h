#pragma once
// Templates: object trees that are never active in a scene (what other engines call
// prefabs). A template root is scene-less and survives scene loads; its components are
// not awoken, and children added under it are templates too. Instantiate deep-copies one
// into the scene. Content builds them at start-up and registers them with Resources.

#include <string>

#include "engine/core/GameObject.h"

namespace Engine {

class Templates {
public:
    static GameObject* Create(std::string name);
};

}  // namespace Engine
