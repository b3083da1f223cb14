#pragma once
// Pointer: a finger on the screen, pushed into the engine's input queue exactly as the window
// pushes touches and mouse presses. Positions are screen pixels (origin bottom left), the
// space overlay UI elements live in. Nothing here calls the game: the UI's event system
// reads the queue on the next frame.

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace Trevane::Harness {

// The middle of a UI element in screen pixels.
Engine::Vector2 Centre(const Engine::GameObject& element);

// One finger (id 0 unless told otherwise). Each call queues one event for the next frame.
void PointerDown(Engine::Vector2 point, int finger = 0);
void PointerMove(Engine::Vector2 point, int finger = 0);
void PointerUp(Engine::Vector2 point, int finger = 0);
// Down and up at the same point, both read on the next frame: a click.
void Tap(Engine::Vector2 point, int finger = 0);

}  // namespace Trevane::Harness
