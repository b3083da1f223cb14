#include "level/EnemyMarker.h"

#include "engine/math/Mathf.h"

namespace Trevane {

Engine::Rect EnemyMarker::Placement(Engine::Vector3 screenPoint, float screenWidth, float screenHeight,
                                    float gameTime) {
    // Max before Min: on a screen too small for the margins the marker sticks to the top left.
    const float x = Engine::Mathf::Max(EdgeMin, Engine::Mathf::Min(screenPoint.x, screenWidth - EdgeMax));
    const float y =
        Engine::Mathf::Max(EdgeMin, Engine::Mathf::Min(screenHeight - screenPoint.y, screenHeight - EdgeMax));
    const float s = Engine::Mathf::Lerp(MinSize, MaxSize, Engine::Mathf::PingPong(gameTime * 3.0f, 1.0f));
    return Engine::Rect{x, y, s, s};
}

}  // namespace Trevane
