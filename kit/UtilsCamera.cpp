#include "kit/UtilsCamera.h"

#include <array>

#include "engine/core/EngineHooks.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"

namespace Olvesk::GameKit::Utils {

namespace {

struct CameraCaches {
    std::array<Engine::Plane, 6> frustrumPlanes{};
    bool hasPlanes = false;  // the array is "empty" until first computed
    long long frame = -1;
    Engine::Ref<Engine::Camera> mainCamera;
};

CameraCaches& Caches() {
    static CameraCaches caches;
    return caches;
}

// Forgets the planes when the App ends: a new App counts frames from 0 again, and planes
// of a camera from the last run must not pass for this frame's.
class CameraCacheWatch final : public Engine::Subsystem {
public:
    void Shutdown() override { ResetCameraCaches(); }
};

}  // namespace

std::span<const Engine::Plane> FrustrumPlanes() {
    CameraCaches& c = Caches();
    const long long now = static_cast<long long>(Engine::Time::FrameCount());
    if (c.frame != now || !c.hasPlanes) {
        c.frame = now;
        Engine::EngineHooks::GetOrAdd<CameraCacheWatch>();
        Engine::Camera* camera = Helpers::MainCamera();
        c.hasPlanes = camera != nullptr;
        if (camera != nullptr) c.frustrumPlanes = Engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    }
    if (!c.hasPlanes) return {};
    return {c.frustrumPlanes.data(), c.frustrumPlanes.size()};
}

void ResetCameraCaches() { Caches() = CameraCaches{}; }

namespace Helpers {

Engine::Camera* MainCamera() {
    CameraCaches& c = Caches();
    if (c.mainCamera.Get() == nullptr) c.mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    return c.mainCamera.Get();
}

}  // namespace Helpers

}  // namespace Olvesk::GameKit::Utils
