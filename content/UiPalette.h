#pragma once
// Colours the menu and the game screen share, so both screens read as one game.

#include "engine/math/Color.h"

namespace Trevane::Content::UiPalette {

inline const Engine::Color kPanel{0.08f, 0.1f, 0.14f, 0.72f};  // translucent dark panels
inline const Engine::Color kGold{1.0f, 0.76f, 0.0f, 1.0f};     // coins and prices

}  // namespace Trevane::Content::UiPalette
