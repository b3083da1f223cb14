#pragma once
// The game's state machine values. GameController is the only writer of the current state.

namespace Olvesk::GameKit {

enum class GameStates { Pre = 0, Game = 1, Won = 2, Lost = 3 };

}  // namespace Olvesk::GameKit
