#pragma once
// Aim: how far a thumb drags the look stick from its centre to turn the view onto an enemy.

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

namespace Trevane {
class Enemy;
}

namespace Trevane::Harness {

// The drag in screen pixels that turns `view` toward the enemy's chest this frame, for a
// stick of the given radius; always past the stick's drag threshold, so it keeps reading
// the finger.
Engine::Vector2 AimDrag(const Engine::Transform& view, const Trevane::Enemy& target, float stickRadius);

}  // namespace Trevane::Harness
