#pragma once
// One touch or mouse sample of the current frame. Positions in pixels, origin at the
// bottom left of the screen. The mouse acts as finger 0.

#include "engine/math/Vector2.h"

namespace Engine {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

struct PointerSample {
    int fingerId = 0;
    Vector2 position;
    PointerPhase phase = PointerPhase::Began;
};

}  // namespace Engine
