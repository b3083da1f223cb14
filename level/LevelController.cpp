#include "level/LevelController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "flow/GameController.h"
#include "level/Enemy.h"
#include "level/Generator.h"
#include "level/Player.h"

namespace Olvesk::GameKit {

using Trevane::Enemy;
using Trevane::Generator;
using Trevane::Player;

LevelController* LevelController::instance() { return published.Get(); }

void LevelController::ResetStatics() { onLevelChanged.Clear(); }

LevelController::LevelSize LevelController::SizeFor(int levelIndex) {
    const int l = std::max(levelIndex, 0);
    // Integer division throughout: index 10 gives 10 / 3 + 2 = 5 buildings, 5 cut to 4 enemies per
    // building and template index 2. Index 0 gives 2, 1 and 1.
    return {std::clamp(l / 3 + 2, 2, 8), std::clamp(l / 2, 1, 4), std::clamp(l / 4, 1, 3)};
}

void LevelController::Awake() {
    static const bool owned = Engine::Statics::Register(&LevelController::ResetStatics);
    (void)owned;
    published.Set(this);
}

void LevelController::OnDestroy() { published.ClearIf(this); }

void LevelController::OnEnable() {
    stateSubscription = GameController::onGameStateChanged.Add(this, [this](GameStates s) { GameStateChanged(s); });
    coinsSubscription =
        GameController::onCoinsChanged.Add(this, [this](int value, int diff) { CoinsChanged(value, diff); });
}

void LevelController::OnDisable() {
    GameController::onGameStateChanged.Remove(stateSubscription);
    GameController::onCoinsChanged.Remove(coinsSubscription);
    stateSubscription = coinsSubscription = 0;
}

void LevelController::Start() { StartRoutine(LevelRoutine()); }

Engine::Routine LevelController::LevelRoutine() {
    LoadLevel();
    for (;;) {
        // Real time keeps the polling going when game time is stopped; outside Game the last
        // sector stays.
        co_await Engine::WaitForSecondsRealtime(SectorRefreshInterval);
        Player* player = Player::Instance();
        if (GameController::GameState() == GameStates::Game && player) currentSector = player->GetSector();
    }
}

void LevelController::Update() {
    if (GameController::GameState() != GameStates::Game) return;
    levelTime += Engine::Time::DeltaTime();
    // GameOver(true) leaves Game, so this fires once per level. A level that was never built
    // has no enemies either, and that is no win.
    if (Enemy::Enemies().empty() && !buildFailed) GameController::GameOver(true);
}

void LevelController::GameStateChanged(GameStates gameState) {
    if (gameState == GameStates::Pre) LoadLevel();
}

void LevelController::CoinsChanged(int /*value*/, int diff) { coinsEarned += diff; }

void LevelController::LoadLevel() {
    const LevelSize size = SizeFor(GameController::LevelIndex());
    Player* player = Player::Instance();

    const std::size_t errorsBefore = Engine::Log::ErrorCount();
    std::vector<Engine::Vector3> path;
    if (Generator* g = generator.Get())
        path = g->Generate(size.buildings, size.enemiesPerBuilding, size.maxEnemyIndex);
    else
        Engine::Log::Error("LevelController: no generator set, no level built");
    // An entry point and at least one building make a level. One line says why one failed:
    // the generator's own, or ours.
    buildFailed = path.size() < 2;
    if (buildFailed && Engine::Log::ErrorCount() == errorsBefore)
        Engine::Log::Error("LevelController: the level could not be built");

    if (player) {
        // A rebuilt level is a new attempt: the player starts it alive, at full health.
        player->ResetForLevel();
        player->SetPath(std::move(path));
    } else {
        Engine::Log::Error("LevelController: no player in the scene to walk the level");
    }

    levelTime = 0.0f;
    onLevelChanged.Invoke(*this);
}

}  // namespace Olvesk::GameKit
