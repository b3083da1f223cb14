/*
 * Keeps finished frame timings in a ring inside the shared RenderState and copies them on request
 * into a separate snapshot, the only thing readers see. A frame recorded after a capture therefore
 * stays out of sight until the next capture.
 */
#include "engine/render/FrameTimingManager.h"

#include <algorithm>

#include "engine/render/RenderState.h"

namespace Engine {

void FrameTimingManager::RecordFrame(const FrameTiming& timing) {
    RenderState& s = RenderState::Get();
    s.recorded[s.recordedCount % kCapacity] = timing;
    ++s.recordedCount;
}

void FrameTimingManager::CaptureFrameTimings() {
    RenderState& s = RenderState::Get();
    const uint32_t n = std::min(s.recordedCount, kCapacity);
    // Walks back from the last write: with 10 frames recorded, i = 0 reads slot 9 % 8 = 1 and i =
    // 7 reads slot 2, the oldest one kept.
    for (uint32_t i = 0; i < n; ++i) s.captured[i] = s.recorded[(s.recordedCount - 1 - i) % kCapacity];
    s.capturedCount = n;
}

uint32_t FrameTimingManager::GetLatestTimings(uint32_t numFrames, std::span<FrameTiming> out) {
    const RenderState& s = RenderState::Get();
    const uint32_t n = std::min({numFrames, s.capturedCount, static_cast<uint32_t>(out.size())});
    for (uint32_t i = 0; i < n; ++i) out[i] = s.captured[i];
    return n;
}

void FrameTimingManager::Reset() {
    RenderState& s = RenderState::Get();
    s.recordedCount = 0;
    s.capturedCount = 0;
}

}  // namespace Engine
