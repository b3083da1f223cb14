#pragma once
// LevelController: the driver of the level scene (exactly one there). It sizes the level from
// the level index, has the generator build it, hands the path to the player and announces the
// new level. While the game state is Game it counts the level time, refreshes the sector the
// player is in every 0.4 s of real time (so only that building's enemies act) and ends the
// game as won once the live-enemy registry is empty. It also counts the kills and the coins
// earned for the end screen; those counts, like the sector, survive a rebuild in place.
//
// The same scene serves every attempt: when the state returns to Pre (restart) the controller
// builds a fresh level in place, and the player starts it afresh (see Player::ResetForLevel).
//
// Ownership: the generator and the player belong to the scene; the controller holds handles.

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "flow/GameStates.h"

namespace Trevane {
class Generator;
}  // namespace Trevane

// The driver belongs to the kit's namespace; the game reaches it through the alias below.
namespace Olvesk::GameKit {

class LevelController;

// Raised after every level build, with the controller that built it.
using OnLevelChanged = Engine::Event<LevelController&>;

class LevelController : public Engine::ComponentT<LevelController> {
public:
    // Seconds between two sector refreshes, in real (unscaled) time.
    static constexpr float SectorRefreshInterval = 0.4f;

    struct LevelSize {
        int buildings;           // 2 .. 8
        int enemiesPerBuilding;  // 1 .. 4
        int maxEnemyIndex;       // highest regular enemy template, 1 .. 3
    };
    // The size of the level with 0-based index levelIndex (negative indices count as 0).
    static LevelSize SizeFor(int levelIndex);

    // The controller of the current level scene: published when it is created, none once it
    // is destroyed.
    static LevelController* instance();
    static inline OnLevelChanged onLevelChanged;

    // Scene-configured.
    Engine::Ref<Trevane::Generator> generator;

    // Kills in this scene; every enemy adds 1 when it dies.
    int Enemies = 0;

    // Seconds in state Game since the level was last built.
    float LevelTime() const { return levelTime; }
    // Building number whose enemies act; refreshed from the player every 0.4 s in Game.
    int CurrentSector() const { return currentSector; }
    // Sum of all coin-balance changes while this controller is enabled.
    int CoinsEarned() const { return coinsEarned; }
    // The last build left nothing to play (no generator, missing templates). Such a level is
    // never won: the state stays as it is, and the game screen offers the way back to the menu.
    bool LevelBuildFailed() const { return buildFailed; }

    // For tests and tools: the routine overwrites it on its next refresh in state Game.
    void SetCurrentSector(int sector) { currentSector = sector; }

    // Drops every onLevelChanged subscriber (a fresh run; the published instance has its own slot).
    static void ResetStatics();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadLevel();
    void GameStateChanged(GameStates gameState);
    void CoinsChanged(int value, int diff);
    Engine::Routine LevelRoutine();

    float levelTime = 0.0f;
    int currentSector = 0;
    int coinsEarned = 0;
    bool buildFailed = false;
    Engine::SubscriptionId stateSubscription = 0;
    Engine::SubscriptionId coinsSubscription = 0;

    static inline Engine::InstanceSlot<LevelController> published;
};

}  // namespace Olvesk::GameKit

namespace Trevane {
using Olvesk::GameKit::LevelController;
using Olvesk::GameKit::OnLevelChanged;
}  // namespace Trevane
