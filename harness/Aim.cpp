#include "harness/Aim.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "level/Enemy.h"

namespace Trevane::Harness {

namespace {

// Stick deflection in pixels that turns the view by the given degrees this frame: the player
// turns 0.3 degrees per frame at full deflection, and the stick squares its input.
float Deflection(float degrees, float radius) {
    const float v = Engine::Mathf::Clamp(degrees / 0.3f, -1.0f, 1.0f);
    return (v < 0.0f ? -1.0f : 1.0f) * std::sqrt(std::fabs(v)) * radius;
}

}  // namespace

Engine::Vector2 AimDrag(const Engine::Transform& view, const Trevane::Enemy& target, float stickRadius) {
    namespace Mathf = Engine::Mathf;
    using Engine::Vector3;
    const Vector3 aim = target.GetTransform().Position() + Vector3::Up() * 1.1f - view.Position();
    const Vector3 forward = view.Forward();
    const float yawError =
        Vector3::SignedAngle(Vector3(forward.x, 0, forward.z), Vector3(aim.x, 0, aim.z), Vector3::Up());
    const float pitchNow = std::asin(Mathf::Clamp(forward.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const float pitchWanted = std::asin(Mathf::Clamp(aim.Normalized().y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    Engine::Vector2 drag{Deflection(yawError, stickRadius), Deflection(pitchWanted - pitchNow, stickRadius)};
    if (drag.Magnitude() < 8.0f) drag.x += drag.x < 0.0f ? -8.0f : 8.0f;
    return drag;
}

}  // namespace Trevane::Harness
