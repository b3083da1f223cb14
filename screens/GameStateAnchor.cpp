/*
 * Relays the global game state to this object's events while it is enabled; Won and Lost each
 * raise their own event before the shared end event.
 */
#include "screens/GameStateAnchor.h"

#include "flow/GameController.h"

namespace Olvesk::GameKit {

void GameStateAnchor::OnEnable() {
    subscription = GameController::onGameStateChanged.Add(this, [this](GameStates s) { OnGameStateChanged(s); });
}

void GameStateAnchor::OnDisable() {
    // The stored lambda captures this, so it must not outlast the enabled period.
    GameController::onGameStateChanged.Remove(subscription);
    subscription = 0;
}

void GameStateAnchor::OnGameStateChanged(GameStates state) {
    switch (state) {
        case GameStates::Pre: onPreEvent.Invoke(); break;
        case GameStates::Game: onGameEvent.Invoke(); break;
        case GameStates::Won:
            onWonEvent.Invoke();
            onEndEvent.Invoke();
            break;
        case GameStates::Lost:
            onLostEvent.Invoke();
            onEndEvent.Invoke();
            break;
    }
}

}  // namespace Olvesk::GameKit
