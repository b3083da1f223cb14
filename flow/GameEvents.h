#pragma once
// The game-wide event types: a value change (new value, signed difference) and a game-state
// change. Raised synchronously, in subscription order.

#include "engine/core/Event.h"
#include "flow/GameStates.h"

namespace Olvesk::GameKit {

using OnValueChanged = Engine::Event<int, int>;
using OnGameStateChanged = Engine::Event<GameStates>;

}  // namespace Olvesk::GameKit
