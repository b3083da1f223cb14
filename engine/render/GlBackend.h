#pragma once
// GlBackend: the renderer's GL back end. Draws what the front end built (a RenderFrame):
// shadow map, opaque batches (one instanced draw each), transparent ones over them without
// depth writes, particle quads; then the 2D lists on top. Owns every GL object the renderer
// makes (shaders, targets, buffers, timer queries) and the GPU copies of meshes and textures.
// Every call needs the context current; the Renderer sees to that.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/GpuResourceCache.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"

namespace Engine {

class GlBackend {
public:
    GlBackend() = default;
    ~GlBackend();  // Release() must have run with the context current
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // Builds shaders and buffers; false (one log line) when the context cannot run them.
    bool Init(bool gles);
    void Release();
    const std::string& DeviceName() const { return deviceName_; }

    // Where a view draws: a framebuffer (0 = the window) and its size.
    struct Target {
        unsigned framebuffer;
        int width, height;
    };
    void DrawView(const RenderFrame& frame, const Target& target, uint64_t frameIndex, RenderStats& stats);
    // A 2D list in target pixels times scale, alpha blended.
    void DrawList(const DrawList2D& list, int targetWidth, int targetHeight, float scale, uint64_t frameIndex,
                  RenderStats& stats);
    int MaxTargetSize() const;
    // Reads the bound read framebuffer's colour into rgba (RGBA8, bottom row first).
    void ReadPixels(unsigned framebuffer, int width, int height, uint8_t* rgba);
    // The scene at less than the window size goes to an off-screen target first.
    RenderTarget& SceneTarget() { return sceneTarget_; }
    // The scene target stretched to the window (black when there is none); smooth filters
    // between its pixels, otherwise each window pixel takes the nearest one (half the cost in
    // a software rasteriser).
    void Composite(int windowWidth, int windowHeight, bool smooth);

    // GPU timing of a frame: BeginTiming once per frame before the first draw, EndTiming when
    // the frame's work is submitted. Finished timings go to the frame timing manager.
    void BeginTiming();
    void EndTiming(double cpuMs, float widthScale, float heightScale, uint64_t frameIndex);
    void PollTimings();
    // Frames without GPU timers report CPU time only.
    bool HasGpuTimers() const;

    void CollectUnused(uint64_t frameIndex);

private:
    void UseVariant(int variant);
    void DrawBatches(const std::vector<DrawItem>& items, const std::vector<DrawBatch>& batches, size_t instanceBase,
                     bool shadowPass, uint64_t frameIndex, RenderStats& stats);
    void UploadInstances(const RenderFrame& frame);
    void DrawParticles(const RenderFrame& frame, RenderStats& stats);

    bool ready_ = false;
    bool gles_ = false;
    std::string deviceName_;
    GpuResourceCache cache_;
    RenderTarget sceneTarget_;
    RenderTarget shadowTarget_;
    // Mesh shader variants: bit 0 = receives shadows, bit 1 = textured.
    struct MeshVariant {
        ShaderProgram program;
        int viewProj = -1, shadowMatrix = -1, texture = -1, shadowMap = -1, lit = -1, lightDir = -1, lightColor = -1,
            ambient = -1, shadowStrength = -1;
    };
    MeshVariant meshVariants_[4];
    ShaderProgram shadowProgram_, particleProgram_, uiProgram_, stretchProgram_;
    // Uniform values of the view being drawn; each variant takes them on first use.
    struct ViewUniforms {
        Matrix4x4 viewProj;
        Matrix4x4 shadowMatrix;
        float lightDir[3], lightColor[3], ambient[3];
        float shadowStrength;
    } view_{};
    unsigned variantsReady_ = 0;
    int shadowViewProj_ = -1, particleViewProj_ = -1;
    int stretchTexture_ = -1;
    int uiTargetSize_ = -1, uiScale_ = -1, uiTexture_ = -1, uiAlphaTexture_ = -1;

    unsigned whiteTexture_ = 0;
    unsigned instanceBuffer_ = 0;
    unsigned particleVao_ = 0, particleBuffer_ = 0;
    unsigned uiVao_ = 0, uiVertexBuffer_ = 0, uiIndexBuffer_ = 0;
    std::vector<float> instanceData_;  // per-frame scratch; capacity kept

    // GPU timer queries, a small ring read back when ready.
    static constexpr int kQueries = 4;
    struct PendingQuery {
        unsigned query = 0;
        bool pending = false;
        double cpuMs = 0.0;
        uint64_t frame = 0;
        float widthScale = 1.0f, heightScale = 1.0f;
    };
    PendingQuery queries_[kQueries];
    int querySlot_ = 0;
    bool queryActive_ = false;
};

}  // namespace Engine
