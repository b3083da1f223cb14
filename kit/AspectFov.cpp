/*
 * Refits the camera's vertical angle to the current screen shape on LateUpdate, so a resize or
 * rotation is picked up without an event.
 */
#include "kit/AspectFov.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace Olvesk::GameKit {

float AspectFov::FovFor(float baseFov, float referenceAspect, float maxFov, float aspect) {
    if (aspect <= 0.0f || aspect >= referenceAspect) return baseFov;
    constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    const float halfH = std::tan(baseFov * 0.5f * kDegToRad) * referenceAspect;  // tan of half the horizontal angle
    // With 60 degrees at 16:9, a 4:3 screen gives about 75; a 9:16 one gives about 123, which a
    // maxFov of 100 cuts to 100.
    const float fov = 2.0f * std::atan(halfH / aspect) / kDegToRad;
    // A maxFov below baseFov counts as baseFov, so the cap never narrows the view.
    return std::min(fov, std::max(maxFov, baseFov));
}

void AspectFov::LateUpdate() {
    Engine::Camera* camera = target.Get();
    if (!camera) return;
    const int w = Engine::Screen::Width(), h = Engine::Screen::Height();
    if (w <= 0 || h <= 0) return;
    camera->fieldOfView = FovFor(baseFov, referenceAspect, maxFov, static_cast<float>(w) / static_cast<float>(h));
}

}  // namespace Olvesk::GameKit
