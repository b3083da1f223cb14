#pragma once
// The two per-run camera caches of Utils: the scene's main camera and its view frustum.
//
// Both are process-wide and survive scene changes. They never own the camera (its scene
// does): MainCamera re-checks the cached handle on every call and looks the camera up again
// once it is gone. FrustrumPlanes is computed at most once per frame however many callers ask
// (every enemy tests its bounds against it each GUI pass), and every caller in a frame gets
// the same array.

#include <span>

#include "engine/math/Plane.h"

namespace Engine {
class Camera;
}

namespace Olvesk::GameKit::Utils {

// The main camera's six frustum planes for this frame. Empty while there is no main camera
// (a box test over no planes passes); their order carries no meaning.
std::span<const Engine::Plane> FrustrumPlanes();

// Forgets both caches, as at the start of the run. Owned by Engine::Statics: a new App
// counts frames from 0 again, and planes of a camera from the last run must not pass for
// this frame's.
void ResetStatics();

namespace Helpers {

// The cached main camera, looked up again when missing or destroyed; null when the scene has
// none.
Engine::Camera* MainCamera();

}  // namespace Helpers

}  // namespace Olvesk::GameKit::Utils
