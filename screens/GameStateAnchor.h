#pragma once
// GameStateAnchor: raises designer-bound action lists when the game state changes: Pre,
// Game, Won then End, Lost then End. Only changes count; the state that holds when the
// component is enabled raises nothing.
//
// Ownership: subscribed to GameController::onGameStateChanged while enabled.
#include "engine/core/ActionList.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "flow/GameStates.h"

namespace Olvesk::GameKit {

class GameStateAnchor : public Engine::ComponentT<GameStateAnchor> {
public:
    Engine::ActionList onPreEvent;
    Engine::ActionList onGameEvent;
    Engine::ActionList onEndEvent;
    Engine::ActionList onLostEvent;
    Engine::ActionList onWonEvent;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStateChanged(GameStates state);
    Engine::SubscriptionId subscription = 0;
};

}  // namespace Olvesk::GameKit
