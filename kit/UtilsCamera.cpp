/*
 * Caches the main camera and its frustum planes in one process-wide struct. FrustrumPlanes gets
 * its camera through MainCamera and recomputes when the frame number changes or no planes are
 * held.
 */
#include "kit/UtilsCamera.h"

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"

namespace Olvesk::GameKit::Utils {

namespace {

struct CameraCaches {
    std::array<Engine::Plane, 6> frustrumPlanes{};
    bool hasPlanes = false;  // the array is "empty" until first computed
    // No real frame has number -1, so the first request computes.
    long long frame = -1;
    Engine::Ref<Engine::Camera> mainCamera;
};

CameraCaches& Caches() {
    static CameraCaches caches;
    // A static initializer runs once, so the reset is registered a single time, on first access.
    static const bool owned = Engine::Statics::Register(&ResetStatics);
    (void)owned;
    return caches;
}

}  // namespace

std::span<const Engine::Plane> FrustrumPlanes() {
    CameraCaches& c = Caches();
    const long long now = static_cast<long long>(Engine::Time::FrameCount());
    if (c.frame != now || !c.hasPlanes) {
        c.frame = now;
        Engine::Camera* camera = Helpers::MainCamera();
        // Without a camera the flag stays false, so later calls in the same frame try again.
        c.hasPlanes = camera != nullptr;
        if (camera != nullptr) c.frustrumPlanes = Engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    }
    if (!c.hasPlanes) return {};
    return {c.frustrumPlanes.data(), c.frustrumPlanes.size()};
}

void ResetStatics() { Caches() = CameraCaches{}; }

namespace Helpers {

Engine::Camera* MainCamera() {
    CameraCaches& c = Caches();
    if (c.mainCamera.Get() == nullptr) c.mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    return c.mainCamera.Get();
}

}  // namespace Helpers

}  // namespace Olvesk::GameKit::Utils
