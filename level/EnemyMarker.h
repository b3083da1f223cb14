#pragma once
// EnemyMarker: where an enemy's off-screen marker goes. Pure arithmetic, so the placement can
// be checked without a camera: the marker follows the enemy's projection along the screen
// edges and pulses between MinSize and MaxSize pixels (period 2/3 s of game time). Its
// top-left corner stays at least EdgeMin pixels from the left and top edges and EdgeMax from
// the right and bottom ones, so the whole marker (at most MaxSize wide) is always on screen.

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace Trevane {

class EnemyMarker {
public:
    static constexpr float EdgeMin = 32.0f;
    static constexpr float EdgeMax = 64.0f;
    static constexpr float MinSize = 48.0f;
    static constexpr float MaxSize = 64.0f;
    static constexpr float HeightAboveOrigin = 1.0f;  // the projected point, above the origin

    // screenPoint: pixels, origin bottom left (as the camera projects). Result in GUI pixels,
    // origin top left.
    static Engine::Rect Placement(Engine::Vector3 screenPoint, float screenWidth, float screenHeight, float gameTime);
};

}  // namespace Trevane
