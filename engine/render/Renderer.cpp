/*
 * Runs a frame in three steps: RenderScene builds the view and draws it, Composite adds the scaled
 * scene and the 2D lists to the window, and Present records timing, swaps and waits. Building and
 * counting also happen without a GPU, while GL work is guarded by gpu_. The flag gpuFrameBegun_
 * makes whichever step draws first start the GPU timing, and Present clears it for the next frame.
 * Screenshots rebuild the same frame data and draw it into a temporary target.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlApi.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/ScalableBufferManager.h"

namespace Engine {

namespace {
Renderer*& CurrentRenderer() {
    static Renderer* current = nullptr;
    return current;
}

// Keeps fractions of a millisecond, which the timing and frame cap rely on.
double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

// The newest renderer becomes the current one. A null window skips all GL set-up, and missing
// entry points are logged rather than fatal.
Renderer::Renderer(Window* window) : window_(window) {
    CurrentRenderer() = this;
    frameStart_ = Clock::now();
    if (window_) {
        window_->MakeCurrent();
        const char* missing = nullptr;
        if (!gl::Load(&Window::GlProcAddress, &missing)) {
            Log::Error(std::string("Renderer: the GL context lacks ") + (missing ? missing : "entry points") +
                       ", drawing nothing");
        } else {
            gpu_ = backend_.Init(window_->IsGLES());
        }
        // Picked after Init because it needs the device name.
        if (gpu_) GraphicsSettings::SetActiveTier(GraphicsSettings::TierForDevice(backend_.DeviceName()));
    }
}

Renderer::~Renderer() {
    if (gpu_) {
        // GL objects must be deleted with their own context current.
        window_->MakeCurrent();
        backend_.Release();
    }
    // A newer renderer may have taken over the slot, and it must not be cleared then.
    if (CurrentRenderer() == this) CurrentRenderer() = nullptr;
}

Renderer* Renderer::Current() { return CurrentRenderer(); }

DrawList2D& Renderer::UiDrawList() { return RenderScene::UiDrawList(); }
DrawList2D& Renderer::GuiDrawList() { return RenderScene::GuiDrawList(); }

int Renderer::SceneWidth() const {
    int w = 0, h = 0;
    ScalableBufferManager::ScaledSize(Screen::Width(), Screen::Height(), w, h);
    return w;
}
int Renderer::SceneHeight() const {
    int w = 0, h = 0;
    ScalableBufferManager::ScaledSize(Screen::Width(), Screen::Height(), w, h);
    return h;
}

// Copies the front end's counts; draw calls and triangles are left for the back end.
void Renderer::CountFrame() {
    stats_.instances = static_cast<uint32_t>(frame_.opaque.size() + frame_.transparent.size());
    stats_.batches = static_cast<uint32_t>(frame_.opaqueBatches.size() + frame_.transparentBatches.size());
    stats_.culled = frame_.culled;
    stats_.shadowCasters = static_cast<uint32_t>(frame_.casters.size());
    stats_.particles = frame_.ParticleQuads();
}

void Renderer::RenderScene() {
    ++frameIndex_;
    // Cleared before the build so that counts do not carry over from the last frame.
    stats_ = RenderStats{};
    builder_.Build(Camera::Main(), frame_);
    CountFrame();
    if (!gpu_) return;
    if (!gpuFrameBegun_) {
        gpuFrameBegun_ = true;
        backend_.BeginTiming();
    }
    int w = 0, h = 0;
    ScalableBufferManager::ScaledSize(Screen::Width(), Screen::Height(), w, h);
    // At full scale the off-screen target would only be copied 1:1: draw into the window.
    sceneInWindow_ = w == window_->DrawableWidth() && h == window_->DrawableHeight();
    RenderTarget& target = backend_.SceneTarget();
    if (sceneInWindow_) {
        // Frees the off-screen memory while it is not needed; Ensure recreates it if the scale
        // drops again.
        target.Release();
        backend_.DrawView(frame_, GlBackend::Target{0, w, h}, frameIndex_, stats_);
        return;
    }
    if (!target.Ensure(w, h, RenderTarget::Kind::Color)) return;
    backend_.DrawView(frame_, GlBackend::Target{target.Framebuffer(), w, h}, frameIndex_, stats_);
}

void Renderer::Composite() {
    if (!gpu_) return;
    if (!gpuFrameBegun_) {
        gpuFrameBegun_ = true;
        backend_.BeginTiming();
    }
    const int w = window_->DrawableWidth(), h = window_->DrawableHeight();
    // Below the top tier the scaled scene is enlarged without filtering.
    if (!sceneInWindow_) backend_.Composite(w, h, GraphicsSettings::ActiveTier() == GraphicsTier::Tier3);
    // The 2D lists are drawn at full window size after the scene, so render scaling does not blur
    // them, and the GUI lands on top of the UI.
    backend_.DrawList(UiDrawList(), w, h, 1.0f, frameIndex_, stats_);
    backend_.DrawList(GuiDrawList(), w, h, 1.0f, frameIndex_, stats_);
}

void Renderer::Present() {
    // Taken before the swap and the sleep, so neither counts as CPU work.
    const Clock::time_point workDone = Clock::now();
    const double cpuMs = Ms(workDone - frameStart_);
    const float ws = ScalableBufferManager::WidthScaleFactor(), hs = ScalableBufferManager::HeightScaleFactor();
    if (gpu_) {
        backend_.EndTiming(cpuMs, ws, hs, frameIndex_);
        window_->SwapBuffers();
        backend_.PollTimings();
        backend_.CollectUnused(frameIndex_);
    }
    gpuFrameBegun_ = false;

    // Frame-rate cap: sleep off what is left of this frame's share of a second. The browser
    // paces frames itself, and nothing may sleep there.
#ifndef __EMSCRIPTEN__
    const int fps = GraphicsSettings::TargetFrameRate();
    // Zero or a negative rate means no cap, and a headless run is never slowed.
    if (fps > 0 && window_) {
        const double budgetMs = 1000.0 / static_cast<double>(fps);
        const double spentMs = Ms(Clock::now() - lastPresent_);
        if (spentMs < budgetMs) {
            // The remainder is cut to whole milliseconds: at 60 fps the budget is about 16.67 ms,
            // so after 10 ms spent it asks for a 6 ms sleep.
            std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(budgetMs - spentMs)));
        }
    }
#endif
    // Read after the sleep, so the wait is charged neither to the next frame's budget nor to its
    // CPU time.
    lastPresent_ = Clock::now();
    frameStart_ = lastPresent_;
}

// ---- capture ----

std::shared_ptr<Texture2D> Renderer::CaptureScreenshotAsTexture(int superSize) {
    superSize = std::max(1, superSize);
    const int sw = std::max(1, Screen::Width()), sh = std::max(1, Screen::Height());
    if (gpu_) {
        // Whole-number division finds the largest factor whose longer side still fits: a limit of
        // 4096 with a 1920x1080 screen gives 2, so a request for 4 is reduced to 2. The floor of 1
        // keeps the size from reaching zero.
        const int fit = std::max(1, backend_.MaxTargetSize() / std::max(sw, sh));
        if (superSize > fit) {
            Log::Error("Capture: factor " + std::to_string(superSize) + " too large for the GPU, using " +
                       std::to_string(fit));
            superSize = fit;
        }
    }
    const int w = sw * superSize, h = sh * superSize;
    auto image = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA8);
    if (!gpu_) {
        // Headless: a black, opaque picture of the right size.
        auto px = image->Pixels();
        // Every fourth byte, starting at index 3, is a pixel's alpha.
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        image->Apply();
        return image;
    }
    if (!gpuFrameBegun_) {
        gpuFrameBegun_ = true;
        backend_.BeginTiming();
    }
    // A local target is freed on return, so the pixels must be read back before then.
    RenderTarget target;
    // On failure the caller still gets an image of the requested size, with nothing drawn into it.
    if (!target.Ensure(w, h, RenderTarget::Kind::Color)) return image;
    // Built again: the capture may come before this frame's RenderScene or after the scene
    // changed. The counts then describe the captured picture.
    builder_.Build(Camera::Main(), frame_);
    CountFrame();
    backend_.DrawView(frame_, GlBackend::Target{target.Framebuffer(), w, h}, frameIndex_, stats_);
    target.Bind();
    // The lists get superSize as their scale, matching the enlarged target, where Composite passes
    // 1.
    backend_.DrawList(UiDrawList(), w, h, static_cast<float>(superSize), frameIndex_, stats_);
    backend_.DrawList(GuiDrawList(), w, h, static_cast<float>(superSize), frameIndex_, stats_);
    backend_.ReadPixels(target.Framebuffer(), w, h, image->Pixels().data());
    // Follows the read-back because ReadPixels writes straight into the image's pixel storage.
    image->Apply();
    return image;
}

}  // namespace Engine
