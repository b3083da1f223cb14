#pragma once
// SDL key symbols -> engine key codes (only the keys the game and its tools read).
#include <cstdint>

#include "engine/core/KeyCode.h"

namespace Engine {

// False for keys the engine does not track.
bool MapSdlKey(int32_t sdlKey, KeyCode& out);

}  // namespace Engine
