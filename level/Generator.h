#pragma once
// Generator: builds a level out of designer-made templates and returns the path the player
// walks (the entry point, then every building's centre).
//
// The random walk over the grid lives in LevelLayout; this component turns its placements
// into scene objects. Every generated object becomes a child of the generator's object, so
// the next Generate removes the previous level at once (at the end of the frame). The
// entrance and helicopter props are scene objects outside that subtree: they are only moved.
//
// Ownership: the templates and the two props belong to the scene; the generated objects
// belong to the generator's subtree.

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "level/LevelLayout.h"

namespace Trevane {

class Enemy;

class Generator : public Engine::ComponentT<Generator> {
public:
    static constexpr float BuildingDistance = LevelLayout::BuildingDistance;

    // Scene-configured. entrance and helicopter must not be children of this object.
    Engine::Ref<Engine::Transform> entrance;
    Engine::Ref<Engine::Transform> helicopter;
    std::vector<Engine::Ref<Engine::GameObject>> buildings;
    std::vector<Engine::Ref<Engine::GameObject>> planks;
    // Regular enemies by index 0 .. maxEnemyIndex; the last entry is the boss.
    std::vector<Engine::Ref<Enemy>> enemies;

    // Removes the previous level, builds a new one and returns its path of buildingsCount + 1
    // points. The level index (GameController) decides the boss. Bad sizes or templates:
    // one error line, the previous level removed, an empty path, the props left where they are.
    std::vector<Engine::Vector3> Generate(int buildingsCount, int maxEnemies, int maxEnemyIndex);

private:
    class SceneBuilder;

    std::vector<Engine::Vector3> Generate(const LayoutRequest& request);
    void Clear();
    // Copies template t at pos/rot as a child of this object, keeping its world placement.
    template <class T>
    T* Spawn(const T& t, Engine::Vector3 pos, Engine::Quaternion rot);
    bool TemplatesPresent() const;
};

}  // namespace Trevane
