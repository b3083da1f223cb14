#pragma once
// LevelLayout: the level generator's grid walk, free of scene objects.
//
// A level is a chain of buildings on a square grid of pitch BuildingDistance, one plank
// between neighbours and a group of enemies in each building. LevelLayout makes every random
// decision, in the fixed order the generator is known for, and hands each placement to an
// ILayoutBuilder the moment it is decided. Spawning therefore interleaves with the draws
// exactly as it always has: anything a spawned object draws on creation (an enemy's random
// heading) lands between the same two draws of the layout.
//
// Random draws come from the engine's one global generator (Engine::Random); each pick from a
// template array is one integer draw over 0 .. count-1, the same draw Utils::RandomElement
// makes. Seed it and the layout repeats.
//
// Ownership: none. The builder owns whatever it creates; LevelLayout keeps no state.

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Trevane {

// Receives the placements of one generation, in draw order.
class ILayoutBuilder {
public:
    virtual ~ILayoutBuilder() = default;
    // Called before the first attempt and before every retry: drop what was built so far.
    virtual void Clear() = 0;
    virtual void PlacePlank(int templateIndex, Engine::Vector3 pos, Engine::Quaternion rot) = 0;
    virtual void PlaceBuilding(int templateIndex, Engine::Vector3 pos, Engine::Quaternion rot) = 0;
    // Enemies stand unrotated; sector is the number of the building they belong to.
    virtual void PlaceEnemy(int templateIndex, Engine::Vector3 pos, int sector) = 0;
};

// What to build and from how many templates of each kind.
struct LayoutRequest {
    int buildingsCount = 0;
    int maxEnemies = 0;     // regular enemies per building
    int maxEnemyIndex = 0;  // highest regular enemy template
    int levelIndex = 0;     // from 4 on the last building holds the boss alone
    int buildingTemplates = 0;
    int plankTemplates = 0;
    int enemyTemplates = 0;  // the last one is the boss
};

class LevelLayout {
public:
    static constexpr float BuildingDistance = 19.5f;
    static constexpr float PlankOffset = 6.65f;  // previous centre -> plank placement point
    static constexpr float EntryOffset = 5.5f;   // first centre -> path entry point
    static constexpr float StandOffset = 5.55f;  // centre -> enemies' standing spot
    static constexpr float StandDrop = 0.5f;     // standing spot below the centres
    static constexpr float ScatterBound = 1.1f;  // per enemy number within its building
    static constexpr float EntranceHeight = -0.5f;
    static constexpr int ExitTests = 10;
    // A retry draws afresh and almost always succeeds for the sizes the game uses (2-8
    // buildings); the cap only stops an absurd request from spinning for ever.
    static constexpr int MaxAttempts = 1000;

    // Sides name the four grid directions: 0 +x, 1 +z, 2 -x, 3 -z.
    static int InvertSide(int side);
    static Engine::Vector3 SideToDir(int side);
    // Yaw that turns the forward axis onto SideToDir(side).
    static Engine::Quaternion SideToRot(int side);

    // Empty when the request can be built; otherwise the reason, one line.
    static std::string Validate(const LayoutRequest& request);

    // Clears the builder, then walks attempts until one finds an exit for every building and
    // returns its path: the entry point, then every building's centre. An invalid request or
    // exhausted attempts log one error line and return an empty path (the builder is left
    // cleared).
    static std::vector<Engine::Vector3> Build(const LayoutRequest& request, ILayoutBuilder& builder);

    // Placement of the entrance prop for a path of at least two points: on the entry point at
    // EntranceHeight, facing the first building.
    static Engine::Vector3 EntrancePosition(const std::vector<Engine::Vector3>& path);
    static Engine::Quaternion EntranceRotation(const std::vector<Engine::Vector3>& path);

    // Turn of the helicopter prop on the last building (its pivot stays on the centre): its
    // forward axis points into the roof's corner beside the way in and away from the
    // standing spot, so the craft, modelled in that corner, stands clear of the walking
    // path, the standing spot and the way the enemies walk up. standingSpot is the last
    // building's standing spot, or null when unknown.
    static Engine::Quaternion HelicopterRotation(const std::vector<Engine::Vector3>& path,
                                                 const Engine::Vector3* standingSpot);

private:
    // One pass over all buildings; false when some exit search failed.
    static bool TryBuild(const LayoutRequest& request, ILayoutBuilder& builder, std::vector<Engine::Vector3>& path);
    static void PlaceEnemies(const LayoutRequest& request, ILayoutBuilder& builder, int building, Engine::Vector3 spot);
};

}  // namespace Trevane
