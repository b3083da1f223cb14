/*
 * Turns measured frame times into a render scale, with at most one resize per Update. Update sums
 * the CPU and GPU times left by an earlier DetermineResolution, decides, and only then fetches new
 * ones. The member delay holds back decisions after a resize, while the published frame time is
 * refreshed on every Update.
 */
#include "kit/Performancer.h"

#include <cmath>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/FrameTimingManager.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/ScalableBufferManager.h"

namespace Olvesk::GameKit {

Performancer::Shared& Performancer::Statics() {
    static Shared shared;
    // A function-local static is initialised once, so the reset is registered on the first call
    // only.
    static const bool owned = Engine::Statics::Register(&Performancer::ResetStatics);
    (void)owned;
    return shared;
}

void Performancer::Awake() {
    // A later instance leaves here, before it can change the frame rate or shadows.
    if (Performancer* first = instance.Get(); first && first != this) {
        Engine::DestroyImmediate(&GetGameObject());
        return;
    }
    instance.Set(this);
    GetTransform().SetParent(nullptr);
    Engine::DontDestroyOnLoad(&GetGameObject());

    Engine::GraphicsSettings::SetTargetFrameRate(targetFrameRate);
    if (Engine::GraphicsSettings::ActiveTier() == Engine::GraphicsTier::Tier1)
        Engine::GraphicsSettings::SetShadows(Engine::ShadowQuality::Disable);
}

void Performancer::Update() {
    const float lastWidth = widthScale;
    const float lastHeight = heightScale;
    Shared& s = Statics();
    s.frameTime = cpuFrameTime + gpuFrameTime;

    if (delay > 0.0f) {
        delay -= Engine::Time::DeltaTime();
    } else {
        // Single precision on purpose; a frame time of 0 gives +inf, clamped to full size.
        float scale = static_cast<float>(kTargetFrameTime) / static_cast<float>(s.frameTime);
        // NaN fails every ordered comparison, so it is replaced before the clamp.
        if (std::isnan(scale)) scale = 1.0f;
        // With the default minimum, 20.75 ms gives 16.6 / 20.75 = 0.8, while 33.2 ms gives 0.5,
        // raised to 0.6.
        scale = Engine::Mathf::Clamp(scale, androidMinScale, 1.0f);
        widthScale = heightScale = scale;
        if (scale != lastWidth || scale != lastHeight) {
            Engine::ScalableBufferManager::ResizeBuffers(widthScale, heightScale);
            // Both scales are always set together, so the width alone tells the direction.
            delay = scale < lastWidth ? kHoldAfterDecrease : kHoldAfterIncrease;
        }
    }

    DetermineResolution();
}

void Performancer::DetermineResolution() {
    ++frameCount;
    // Calls 1 and 2 stop here; call 3 is the first to capture, and the fourth Update the first to
    // use its result.
    if (frameCount <= kNumFrameTimings) return;

    Engine::FrameTimingManager::CaptureFrameTimings();
    const std::uint32_t got =
        Engine::FrameTimingManager::GetLatestTimings(kNumFrameTimings, std::span<Engine::FrameTiming>(frameTimings));
    // The earlier times stay in place, so the next decision works with them.
    if (got < kNumFrameTimings) {
        Engine::Log::Info("Skipping frame " + std::to_string(frameCount) + ", didn't get enough frame timings.");
        return;
    }
    gpuFrameTime = frameTimings[0].gpuFrameTime;
    cpuFrameTime = frameTimings[0].cpuFrameTime;
}

}  // namespace Olvesk::GameKit
