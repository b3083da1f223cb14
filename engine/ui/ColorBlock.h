#pragma once
// ColorBlock: the tints a button or toggle gives its target graphic in each state.
#include "engine/math/Color.h"

namespace Engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

}  // namespace Engine
