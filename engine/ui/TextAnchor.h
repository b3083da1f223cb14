#pragma once
// Where text sits in its rectangle, and what happens to lines wider than it.
#include <cstdint>

namespace Engine {

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalWrapMode : uint8_t { Wrap, Overflow };

}  // namespace Engine
