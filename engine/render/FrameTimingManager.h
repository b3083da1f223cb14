#pragma once
// FrameTimingManager: the latest frames' timings. The renderer records a frame once its GPU
// time is known (one to three frames late); CaptureFrameTimings() takes a snapshot of the
// recorded frames, and GetLatestTimings() reads from that snapshot, newest first.
// Headless runs record nothing unless a test does (RecordFrame), so readers see 0 timings.
#include <cstdint>
#include <span>

#include "engine/render/FrameTiming.h"

namespace Engine {

class FrameTimingManager {
public:
    static constexpr uint32_t kCapacity = 8;

    static void CaptureFrameTimings();
    // Copies up to min(numFrames, out.size()) captured timings, newest first; returns how many.
    static uint32_t GetLatestTimings(uint32_t numFrames, std::span<FrameTiming> out);
    static void RecordFrame(const FrameTiming& timing);
    static void Reset();
};

}  // namespace Engine
