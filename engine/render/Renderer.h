#pragma once
// Renderer: the forward renderer, a front end and a back end. Per frame:
//   RenderScene()  at the frame's render point: the front end (FrameBuilder) builds the main
//                  camera's frame -- shadow set-up, culling, batching, transparent order,
//                  particle quads -- headless too; with a GPU the GL back end draws it into
//                  the scalable off-screen target (or straight into the window at full scale);
//   Composite()    the scene target stretched to the window, then the retained-UI list and
//                  the immediate-GUI list on top, alpha blended, at full resolution;
//   Present()      swap, frame timings (CPU clock + GL timer queries), frame-rate cap.
// Headless (no window or no GL) the frame is still built and counted; nothing is drawn,
// timings stay empty, captures return a black image of the right size.
//
// Ownership: one Renderer per App, usually owned by RenderSubsystem; the Window outlives it.
// Current() is that renderer (null when none exists). The two draw lists are process-wide
// (the UI fills them even headless) and reachable without a renderer.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/DrawList2D.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture2D.h"

namespace Engine {

class Window;

class Renderer {
public:
    explicit Renderer(Window* window);  // null: headless
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current();
    bool HasGpu() const { return gpu_; }
    const char* DeviceName() const { return backend_.DeviceName().c_str(); }

    void RenderScene();
    void Composite();
    void Present();

    // Retained UI first, then the immediate GUI; the producers clear them when they refill.
    static DrawList2D& UiDrawList();
    static DrawList2D& GuiDrawList();

    // Draws the current frame again at superSize x the screen size (clamped to what the GPU
    // can hold) and reads it back: RGBA8, bottom row first.
    std::shared_ptr<Texture2D> CaptureScreenshotAsTexture(int superSize);

    // Size the 3D scene renders at this frame: screen x scalable-buffer scale.
    int SceneWidth() const;
    int SceneHeight() const;
    const RenderStats& Stats() const { return stats_; }
    // The frame the last RenderScene built (valid until the next one).
    const RenderFrame& Frame() const { return frame_; }
    uint64_t FrameIndex() const { return frameIndex_; }

private:
    void CountFrame();

    Window* window_ = nullptr;
    bool gpu_ = false;
    uint64_t frameIndex_ = 0;
    RenderStats stats_;
    FrameBuilder builder_;
    RenderFrame frame_;
    GlBackend backend_;

    using Clock = std::chrono::steady_clock;
    Clock::time_point frameStart_;
    Clock::time_point lastPresent_;
    bool gpuFrameBegun_ = false;
    bool sceneInWindow_ = false;  // full-scale frame drawn straight into the window
};

}  // namespace Engine
