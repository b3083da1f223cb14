#pragma once
// RenderState: storage behind the render statics (GraphicsSettings, ScalableBufferManager,
// FrameTimingManager). Internal to engine/render; one instance, reset as a whole.
#include <array>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/render/FrameTiming.h"
#include "engine/render/GraphicsSettings.h"

namespace Engine {

struct RenderState {
    int targetFrameRate = -1;
    GraphicsTier tier = GraphicsTier::Tier3;
    ShadowQuality shadows = ShadowQuality::All;
    ShadowResolution shadowResolution = ShadowResolution::Medium;
    float shadowDistance = 40.0f;
    Color ambient{0.45f, 0.47f, 0.52f, 1.0f};

    float widthScale = 1.0f;
    float heightScale = 1.0f;

    // Ring of recorded frames and the captured snapshot (both newest at the highest count).
    std::array<FrameTiming, 8> recorded{};
    uint32_t recordedCount = 0;  // total ever recorded
    std::array<FrameTiming, 8> captured{};
    uint32_t capturedCount = 0;  // valid entries in captured, newest first

    static RenderState& Get();
};

}  // namespace Engine
