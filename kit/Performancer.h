#pragma once
// Performancer: the performance scaler. It caps the frame rate, turns shadows off on the
// weakest graphics tier, and adapts the render scale to the measured frame time: slower than
// 16.6 ms shrinks the dynamically scalable render targets (down to androidMinScale), faster
// grows them back to full size. After a reduction the next decision waits 0.25 s, after an
// increase 0.75 s (scaled time, so decisions pause at time scale 0; the timing step goes on).
// A frame's measured time is used one frame after it was read.
//
// One instance for the whole run: the first one created becomes Instance, is made a root and
// survives scene loads; a later one destroys its own object at once. The timing buffer is
// part of the component, so no frame allocates (except the log line for missing timings).

#include <array>
#include <cstdint>

#include "engine/core/ComponentT.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/render/FrameTiming.h"

namespace Olvesk::GameKit {

class Performancer : public Engine::ComponentT<Performancer> {
public:
    // Timings requested per frame, and frames skipped at start.
    static constexpr std::uint32_t kNumFrameTimings = 2;
    static constexpr double kTargetFrameTime = 16.6;  // ms; fixed, whatever the cap
    static constexpr float kHoldAfterDecrease = 0.25f;
    static constexpr float kHoldAfterIncrease = 0.75f;

    Performancer() = default;
    Performancer(int frameRate, float androidMin, float iosMin = 0.85f)
        : targetFrameRate(frameRate), androidMinScale(androidMin), iosMinScale(iosMin) {}

    static Performancer* Instance() { return instance.Get(); }
    // Milliseconds (CPU + GPU) of the frame the last decision looked at; 16.6 at first.
    static double FrameTime() { return Statics().frameTime; }
    static double FPS() { return 1000.0 / FrameTime(); }
    // Back to the start of the run.
    static void ResetStatics() { Statics() = {}; }

    float WidthScale() const { return widthScale; }
    float HeightScale() const { return heightScale; }
    std::uint32_t FrameCount() const { return frameCount; }
    double GpuFrameTime() const { return gpuFrameTime; }
    double CpuFrameTime() const { return cpuFrameTime; }
    float Delay() const { return delay; }

    void Awake() override;
    void Update() override;

    int targetFrameRate = 60;
    float androidMinScale = 0.6f;
    float iosMinScale = 0.85f;  // carried for iOS builds; not read here

private:
    void DetermineResolution();

    struct Shared {
        double frameTime = kTargetFrameTime;
    };
    static Shared& Statics();
    static inline Engine::InstanceSlot<Performancer> instance;

    std::array<Engine::FrameTiming, 3> frameTimings{};
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    std::uint32_t frameCount = 0;
    double gpuFrameTime = 0.0;
    double cpuFrameTime = 0.0;
    float delay = 0.0f;
};

}  // namespace Olvesk::GameKit
