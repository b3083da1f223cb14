#pragma once
// Renderer: the forward renderer. Per frame:
//   RenderScene()  at the frame's render point: shadow map (optional), then the main camera's
//                  view into the scalable off-screen target: opaque objects batched by mesh
//                  and shading (one instanced draw per batch), transparent ones back to
//                  front, particles as camera-facing quads;
//   Composite()    the scene target stretched to the window, then the retained-UI list and
//                  the immediate-GUI list on top, alpha blended, at full resolution;
//   Present()      swap, frame timings (CPU clock + GL timer queries), frame-rate cap.
// Headless (no window or no GL) every call is cheap bookkeeping: sizes, timings stay empty,
// captures return a black image of the right size.
//
// Ownership: one Renderer per App, usually owned by RenderSubsystem; the Window outlives it.
// Current() is that renderer (null when none exists). The two draw lists are process-wide
// (the UI fills them even headless) and reachable without a renderer.
#include <chrono>
#include <cstdint>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GpuResourceCache.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

namespace Engine {

class Window;
class Camera;
class Mesh;
class ParticleSystem;

struct RenderStats {
  uint32_t drawCalls = 0;
  uint32_t instances = 0;   // mesh instances drawn in the main view
  uint32_t triangles = 0;   // triangles submitted, shadow pass included
  uint32_t culled = 0;      // renderers outside the view frustum
  uint32_t shadowCasters = 0;
  uint32_t particles = 0;
  uint32_t uiCommands = 0;
};

class Renderer {
 public:
  explicit Renderer(Window* window);  // null: headless
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  static Renderer* Current();
  bool HasGpu() const { return gpu_; }
  const char* DeviceName() const { return deviceName_.c_str(); }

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
  uint64_t FrameIndex() const { return frame_; }

  struct DrawItem {
    const Mesh* mesh;
    const Texture2D* texture;
    Matrix4x4 model;
    Color color;
    float depth;  // along the camera's forward axis
    bool lit;
    bool receiveShadows;
  };

 private:
  bool InitGpu();
  void BeginGpuFrame();
  // Where a view draws: a framebuffer (0 = the window) and its size.
  struct ViewTarget {
    unsigned framebuffer;
    int width, height;
  };
  void DrawView(const Camera* camera, const ViewTarget& target);
  void Collect(const Camera& camera, bool withShadows, const Matrix4x4& lightViewProj);
  bool PrepareShadows(const Camera& camera, Matrix4x4& lightViewProj, Matrix4x4& shadowMatrix);
  void UploadInstances();
  void DrawBatches(const std::vector<DrawItem>& items, size_t instanceBase, bool shadowPass);
  void DrawParticles(const Camera& camera, const Matrix4x4& viewProj);
  void DrawList(const DrawList2D& list, int targetWidth, int targetHeight, float scale);
  void PollTimers();

  Window* window_ = nullptr;
  bool gpu_ = false;
  bool gles_ = false;
  std::string deviceName_;
  uint64_t frame_ = 0;
  RenderStats stats_;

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
  ShaderProgram shadowProgram_, particleProgram_, uiProgram_;
  void UseVariant(int variant);
  // Uniform values of the view being drawn; each variant takes them on first use.
  struct ViewUniforms {
    Matrix4x4 viewProj;
    float lightDir[3], lightColor[3], ambient[3];
    float shadowStrength;
  } view_{};
  unsigned variantsReady_ = 0;
  int shadowViewProj_ = -1, particleViewProj_ = -1;
  int uiTargetSize_ = -1, uiScale_ = -1, uiTexture_ = -1, uiAlphaTexture_ = -1;

  unsigned whiteTexture_ = 0;
  unsigned instanceBuffer_ = 0;
  unsigned particleVao_ = 0, particleBuffer_ = 0;
  unsigned uiVao_ = 0, uiVertexBuffer_ = 0, uiIndexBuffer_ = 0;

  // Per-frame scratch, cleared each frame; capacity kept.
  std::vector<DrawItem> opaque_;
  std::vector<DrawItem> transparent_;  // back to front
  std::vector<DrawItem> casters_;
  std::vector<float> instanceData_;
  std::vector<ParticleSystem*> particleSystems_;
  struct ParticleVertex {
    float x, y, z, u, v;
    uint32_t rgba;
  };
  std::vector<ParticleVertex> particleVertices_;
  std::vector<Camera*> cameras_;

  // Shadow state of the current view.
  bool shadowsThisView_ = false;
  Matrix4x4 shadowMatrix_ = Matrix4x4::Identity();
  int shadowMode_ = 0;
  float shadowStrength_ = 0.0f;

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
  using Clock = std::chrono::steady_clock;
  Clock::time_point frameStart_;
  Clock::time_point lastPresent_;
  bool gpuFrameBegun_ = false;
  bool sceneInWindow_ = false;  // full-scale frame drawn straight into the window
};

}  // namespace Engine
