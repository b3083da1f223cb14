#pragma once
// FrameTiming: what one finished frame cost. cpuFrameTime is the main thread's work from the
// end of the previous present to the start of this one (waits for vsync or the frame cap
// excluded); gpuFrameTime is the GPU time of the frame's draw calls (0 where the GPU cannot
// time itself). Both in milliseconds.
#include <cstdint>

namespace Engine {

struct FrameTiming {
    double cpuFrameTime = 0.0;
    double gpuFrameTime = 0.0;
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    uint64_t frameIndex = 0;
};

}  // namespace Engine
