/*
 * Draws one camera view per frame into the window or a scaled off-screen target, lays the 2D lists
 * over it, then swaps, records timings and paces the frame. RenderScene, Composite and Present run
 * in that order; the first call to touch the GPU opens the frame's timer query and Present closes
 * it. Inside DrawView the scene's renderers become draw items that are culled, sorted and packed
 * into one instance buffer, which the shadow and colour passes both read. Without a window no GPU
 * work happens, but frames are still counted.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTimingManager.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/GlApi.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderState.h"
#include "engine/render/ScalableBufferManager.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Window.h"

namespace Engine {

using namespace gl;

namespace {
// Returns the static pointer by reference, so the constructor and destructor can assign through
// the call.
Renderer*& CurrentRenderer() {
  static Renderer* current = nullptr;
  return current;
}

// 20 floats make 80 bytes per instance. UploadInstances writes this layout and DrawBatches reads
// it, so the two must change together.
constexpr size_t kFloatsPerInstance = 20;  // mat4 + colour
constexpr uint64_t kCacheMaxAge = 300;     // frames an unused GPU copy survives

// Used for renderers with a null material, so Collect can read shading, colour and texture without
// further checks.
const Material& DefaultMaterial() {
  static const Material m;
  return m;
}

// Two items can share an instanced call only if everything set once per call matches. Matrix and
// colour may differ because they travel per instance.
bool SameBatch(const Renderer::DrawItem& a, const Renderer::DrawItem& b) {
  return a.mesh == b.mesh && a.texture == b.texture && a.lit == b.lit && a.receiveShadows == b.receiveShadows;
}

// Groups by shader variant first (shadows, textured), then shading, texture, mesh.
bool BatchOrder(const Renderer::DrawItem& a, const Renderer::DrawItem& b) {
  // DrawBatches merges neighbours only, so every field SameBatch compares must also be a sort key
  // here. The first two keys pick the shader program, which keeps program switches rare.
  if (a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
  if ((a.texture != nullptr) != (b.texture != nullptr)) return a.texture == nullptr;
  if (a.lit != b.lit) return a.lit < b.lit;
  if (a.texture != b.texture) return a.texture < b.texture;
  return a.mesh < b.mesh;
}

// Each world extent sums the absolute entries of a matrix row times the local extents. Extents (1,
// 2, 3) turned 90 degrees about z become (2, 1, 3).
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
  const Vector3 c = m.MultiplyPoint3x4(local.center);
  Vector3 ext;
  for (int row = 0; row < 3; ++row) {
    ext[row] = std::fabs(m.Get(row, 0)) * local.extents.x + std::fabs(m.Get(row, 1)) * local.extents.y +
               std::fabs(m.Get(row, 2)) * local.extents.z;
  }
  return Bounds{c, ext};
}

// Keeps the fraction: 1500 microseconds give 1.5, not 1.
double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}
}  // namespace

// The newest renderer becomes the current one. A null window skips InitGpu, and the drawing paths
// test gpu_, so headless running and failed setup both draw nothing.
Renderer::Renderer(Window* window) : window_(window) {
  CurrentRenderer() = this;
  frameStart_ = Clock::now();
  if (window_) gpu_ = InitGpu();
}

Renderer::~Renderer() {
  if (gpu_) {
    // GL deletes act on the current context, so it is made current first. window_ cannot be null
    // here, because InitGpu runs only with a window.
    window_->MakeCurrent();
    cache_.Release();
    sceneTarget_.Release();
    shadowTarget_.Release();
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &uiVertexBuffer_);
    glDeleteBuffers(1, &uiIndexBuffer_);
    glDeleteVertexArrays(1, &uiVao_);
    for (PendingQuery& q : queries_) glDeleteQueries(1, &q.query);
  }
  // A newer renderer may have replaced this one, so the pointer is cleared only if it still names
  // this object.
  if (CurrentRenderer() == this) CurrentRenderer() = nullptr;
}

Renderer* Renderer::Current() { return CurrentRenderer(); }

// The list is shared by all renderers and outlives them. Drawing takes it as const and leaves it
// filled, so a capture can draw the same contents again.
DrawList2D& Renderer::UiDrawList() {
  static DrawList2D list;
  return list;
}
// Drawn after the UI list, so its commands land on top.
DrawList2D& Renderer::GuiDrawList() {
  static DrawList2D list;
  return list;
}

// Worked out afresh from the screen size and scale factors, the same way RenderScene sizes its
// target.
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

// Returns false at the first program that fails, before any buffer or texture exists, so the
// destructor can skip its deletes when gpu_ is false.
bool Renderer::InitGpu() {
  gles_ = window_->IsGLES();
  window_->MakeCurrent();
  const GLubyte* name = glGetString(GL_RENDERER);
  deviceName_ = name ? reinterpret_cast<const char*>(name) : "unknown";
  // The index is a bit mask: 1 adds SHADOWS, 2 adds TEXTURED, 3 both. DrawBatches builds the same
  // mask, so this order must match it.
  static const char* const kVariantDefines[4] = {"", "#define SHADOWS\n", "#define TEXTURED\n",
                                                 "#define SHADOWS\n#define TEXTURED\n"};
  bool ok = true;
  for (int v = 0; v < 4 && ok; ++v) {
    MeshVariant& mv = meshVariants_[v];
    ok = mv.program.Build("mesh", ShaderSources::kMeshVertex, ShaderSources::kMeshFragment, gles_, kVariantDefines[v]);
    if (!ok) break;
    // Uniform locations belong to one program, so each variant keeps its own set.
    mv.viewProj = mv.program.Uniform("uViewProj");
    mv.shadowMatrix = mv.program.Uniform("uShadowMatrix");
    mv.texture = mv.program.Uniform("uTexture");
    mv.shadowMap = mv.program.Uniform("uShadowMap");
    mv.lit = mv.program.Uniform("uLit");
    mv.lightDir = mv.program.Uniform("uLightDir");
    mv.lightColor = mv.program.Uniform("uLightColor");
    mv.ambient = mv.program.Uniform("uAmbient");
    mv.shadowStrength = mv.program.Uniform("uShadowStrength");
  }
  if (!ok || !shadowProgram_.Build("shadow", ShaderSources::kShadowVertex, ShaderSources::kShadowFragment, gles_) ||
      !particleProgram_.Build("particle", ShaderSources::kParticleVertex, ShaderSources::kParticleFragment, gles_) ||
      !uiProgram_.Build("ui", ShaderSources::kUiVertex, ShaderSources::kUiFragment, gles_)) {
    Log::Error("Renderer: shaders failed, drawing nothing");
    return false;
  }
  shadowViewProj_ = shadowProgram_.Uniform("uViewProj");
  particleViewProj_ = particleProgram_.Uniform("uViewProj");
  uiTargetSize_ = uiProgram_.Uniform("uTargetSize");
  uiScale_ = uiProgram_.Uniform("uScale");
  uiTexture_ = uiProgram_.Uniform("uTexture");
  uiAlphaTexture_ = uiProgram_.Uniform("uAlphaTexture");

  // UI commands without a texture bind this one opaque white texel, so they need no program of
  // their own.
  const uint32_t white = 0xFFFFFFFFu;
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenBuffers(1, &instanceBuffer_);

  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleBuffer_);
  glBindVertexArray(particleVao_);
  // The vertex array records the buffer bound at each glVertexAttribPointer call, so the buffer
  // must be bound before the layout is described. Refilling the same buffer later keeps the layout
  // valid.
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  const GLsizei ps = sizeof(ParticleVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, u)));
  glEnableVertexAttribArray(2);
  // Four bytes normalised to the range 0 to 1, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, rgba)));

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVertexBuffer_);
  glGenBuffers(1, &uiIndexBuffer_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
  // Unlike the array buffer, the element buffer binding is part of the vertex array's state, so it
  // has to be made while uiVao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndexBuffer_);
  const GLsizei us = sizeof(Vertex2D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(Vertex2D, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(Vertex2D, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, us, reinterpret_cast<void*>(offsetof(Vertex2D, rgba)));
  glBindVertexArray(0);

  if (HasTimerQueries()) {
    for (PendingQuery& q : queries_) glGenQueries(1, &q.query);
  }
  Log::Info("Renderer: " + deviceName_ + (gles_ ? " (OpenGL ES)" : " (OpenGL)"));
  return true;
}

// ---- frame ----

void Renderer::BeginGpuFrame() {
  // RenderScene, Composite and a capture all call this; the flag lets only the first call act
  // until Present clears it.
  if (gpuFrameBegun_) return;
  gpuFrameBegun_ = true;
  if (!HasTimerQueries()) return;
  PendingQuery& q = queries_[querySlot_];
  if (q.pending) {
    // The GPU is a whole ring behind: wait for that frame's result rather than let the
    // timings stall (a driver may hold results back until something waits on them).
    GLuint64 ns = 0;
    // This read blocks until the result is ready. It must come before glBeginQuery, which would
    // discard the old result when it reuses the query.
    glGetQueryObjectui64v(q.query, GL_QUERY_RESULT, &ns);
    q.pending = false;
    // Nanoseconds become milliseconds: 8300000 gives 8.3. Present stored the CPU time, scales and
    // frame number in the slot, so all values describe the same frame.
    FrameTimingManager::RecordFrame(
        FrameTiming{q.cpuMs, static_cast<double>(ns) / 1.0e6, q.widthScale, q.heightScale, q.frame});
  }
  glBeginQuery(GL_TIME_ELAPSED, q.query);
  queryActive_ = true;
}

void Renderer::RenderScene() {
  // Counting and clearing come before the GPU check, so a headless renderer also advances its
  // frame number and reports fresh statistics.
  ++frame_;
  stats_ = RenderStats{};
  if (!gpu_) return;
  BeginGpuFrame();
  int w = 0, h = 0;
  ScalableBufferManager::ScaledSize(Screen::Width(), Screen::Height(), w, h);
  // At full scale the off-screen target would only be copied 1:1: draw into the window.
  sceneInWindow_ = w == window_->DrawableWidth() && h == window_->DrawableHeight();
  if (sceneInWindow_) {
    // Frees the off-screen target while it is not needed; Ensure builds it again when scaling
    // resumes.
    sceneTarget_.Release();
    DrawView(Camera::Main(), ViewTarget{0, w, h});
    return;
  }
  // On failure the target has released itself and its framebuffer is 0, which makes Composite
  // clear the window to black instead of copying.
  if (!sceneTarget_.Ensure(w, h, RenderTarget::Kind::Color)) return;
  DrawView(Camera::Main(), ViewTarget{sceneTarget_.Framebuffer(), w, h});
}

void Renderer::DrawView(const Camera* camera, const ViewTarget& target) {
  // The shadow pass binds its own framebuffer and viewport, so the colour target is bound after
  // it, not once at the top.
  auto bindTarget = [&target] {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
  };
  // The scissor test also limits glClear, so a clip rectangle left from 2D drawing would leave
  // part of the target uncleared.
  glDisable(GL_SCISSOR_TEST);
  if (!camera) {
    // Nothing looks at the scene: an empty black picture.
    bindTarget();
    // glClear leaves depth untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  Matrix4x4 lightViewProj = Matrix4x4::Identity();
  // Shadows come first because Collect needs the light's matrix to choose casters, and the upload
  // needs the finished lists.
  shadowsThisView_ = PrepareShadows(*camera, lightViewProj, shadowMatrix_);
  Collect(*camera, shadowsThisView_, lightViewProj);
  UploadInstances();

  // DrawList turns depth testing and culling off, so the whole state is set again for each view.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  if (shadowsThisView_) {
    shadowTarget_.Bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes caster depths slightly away from the light, by slope and by a constant, so that lit
    // surfaces do not shadow themselves.
    glPolygonOffset(2.0f, 4.0f);
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, lightViewProj.Data());
    // Casters lie last in the instance buffer: with 10 opaque and 3 transparent items, the first
    // caster is instance 13.
    DrawBatches(casters_, opaque_.size() + transparent_.size(), true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Without this the clear and the colour pass below would write no colour.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }

  bindTarget();
  const Color bg = camera->backgroundColor;
  if (camera->clearFlags == CameraClearFlags::SolidColor) {
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera->clearFlags == CameraClearFlags::Depth) {
    // Keeps the colours already in the target and resets depth, so this view draws over them. Any
    // flag other than these two clears nothing.
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  const Matrix4x4 viewProj = camera->WorldToProjectionMatrix();
  view_.viewProj = viewProj;
  const Light* light = Light::Main();
  const Color ambient = GraphicsSettings::AmbientLight();
  view_.ambient[0] = ambient.r;
  view_.ambient[1] = ambient.g;
  view_.ambient[2] = ambient.b;
  // With no main light the direction points down and the light colour is zero, which leaves
  // ambient as the only light passed on.
  const Vector3 dir = light ? light->GetTransform().Forward() : Vector3::Down();
  const float intensity = light ? light->intensity : 0.0f;
  const Color lc = light ? light->color : Color::Black();
  view_.lightDir[0] = dir.x;
  view_.lightDir[1] = dir.y;
  view_.lightDir[2] = dir.z;
  view_.lightColor[0] = lc.r * intensity;
  view_.lightColor[1] = lc.g * intensity;
  view_.lightColor[2] = lc.b * intensity;
  view_.shadowStrength = shadowsThisView_ ? shadowStrength_ : 0.0f;
  // Marks every program as lacking this view's uniforms, so UseVariant sends them again. Otherwise
  // a program would keep the matrices of the previous view.
  variantsReady_ = 0;
  glActiveTexture(GL_TEXTURE1);
  // Unit 1 holds the shadow map for the whole view, matching the uShadowMap value set in
  // UseVariant. Unit 0 is made active again afterwards, since DrawBatches binds colour textures
  // without choosing a unit.
  glBindTexture(GL_TEXTURE_2D, shadowsThisView_ ? shadowTarget_.Texture() : 0);
  if (shadowsThisView_) {
    // Linear filtering on a comparison texture blends neighbouring depth tests, which softens the
    // shadow edge; nearest keeps it hard.
    const GLint filter = shadowMode_ == 2 ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }
  glActiveTexture(GL_TEXTURE0);

  // Opaque first (batched), then transparent back to front over them without depth writes.
  DrawBatches(opaque_, 0, false);
  if (!transparent_.empty()) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha adds up as coverage: 0.5 drawn over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(transparent_, opaque_.size(), false);
  }
  DrawParticles(*camera, viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::UseVariant(int variant) {
  MeshVariant& mv = meshVariants_[variant];
  mv.program.Use();
  const unsigned bit = 1u << variant;
  // Uniform values stay with their program, so they are sent once per variant and view. Variant 2,
  // for example, is marked by bit value 4.
  if (variantsReady_ & bit) return;
  variantsReady_ |= bit;
  glUniformMatrix4fv(mv.viewProj, 1, GL_FALSE, view_.viewProj.Data());
  glUniformMatrix4fv(mv.shadowMatrix, 1, GL_FALSE, shadowMatrix_.Data());
  // Sampler uniforms take texture unit numbers, not texture names.
  glUniform1i(mv.texture, 0);
  glUniform1i(mv.shadowMap, 1);
  glUniform3f(mv.ambient, view_.ambient[0], view_.ambient[1], view_.ambient[2]);
  glUniform3f(mv.lightDir, view_.lightDir[0], view_.lightDir[1], view_.lightDir[2]);
  glUniform3f(mv.lightColor, view_.lightColor[0], view_.lightColor[1], view_.lightColor[2]);
  glUniform1f(mv.shadowStrength, view_.shadowStrength);
}

bool Renderer::PrepareShadows(const Camera& camera, Matrix4x4& lightViewProj, Matrix4x4& shadowMatrix) {
  // Set before the early returns, so a view without shadows gets an identity matrix and mode 0.
  shadowMatrix = Matrix4x4::Identity();
  shadowMode_ = 0;
  const Light* light = Light::Main();
  const ShadowQuality quality = GraphicsSettings::Shadows();
  if (!light || light->shadows == LightShadows::None || quality == ShadowQuality::Disable) return false;
  const int size = GraphicsSettings::ShadowMapSize();
  if (!shadowTarget_.Ensure(size, size, RenderTarget::Kind::ShadowDepth)) return false;
  // Mode 2, soft, needs both the light and the quality setting to allow it; other shadowed cases
  // use mode 1.
  shadowMode_ = (light->shadows == LightShadows::Soft && quality == ShadowQuality::All) ? 2 : 1;
  shadowStrength_ = std::clamp(light->shadowStrength, 0.0f, 1.0f);

  // Cover the slice of the view from the near plane to the shadow distance with a sphere, so
  // the light's box keeps its size as the camera turns (no shimmering from resizing).
  const Transform& ct = camera.GetTransform();
  const float dist = std::min(GraphicsSettings::ShadowDistance(), camera.farClipPlane);
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float farHalfH = dist * tanHalf, farHalfW = farHalfH * camera.Aspect();
  const float mid = dist * 0.5f;
  const Vector3 centre = ct.Position() + ct.Forward() * mid;
  // The sphere sits halfway along the slice and reaches its far corners. With a 60 degree field,
  // aspect 1 and distance 40, mid is 20, both half sizes are 23.09, and the radius is sqrt(400 +
  // 533.3 + 533.3) = 38.3.
  const float radius = std::sqrt(mid * mid + farHalfH * farHalfH + farHalfW * farHalfW);

  const Vector3 dir = light->GetTransform().Forward().Normalized();
  // The up vector must not be parallel to the light direction, so a nearly vertical light uses the
  // forward axis instead.
  const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
  const float back = radius + 100.0f;  // room for tall casters behind the slice
  // The inverse takes world points into the light's space, and the z flip puts points ahead of the
  // light at negative z, as OpenGL view space expects.
  Matrix4x4 view = Matrix4x4::Scale(Vector3{1.0f, 1.0f, -1.0f}) *
                   Matrix4x4::LookAt(Vector3::Zero(), dir, up).Inverse();
  // Snap the centre to whole shadow texels in light space.
  Vector3 c = view.MultiplyPoint3x4(centre);
  // World size of one shadow texel: a radius of 38.3 and a 1024 map give about 0.075. Moving the
  // box only in such steps keeps shadow edges from crawling as the camera moves.
  const float texel = 2.0f * radius / static_cast<float>(size);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Near and far are distances along the light direction, where the centre lies at -c.z. The box
  // starts radius + 100 before the centre and ends radius beyond it.
  const Matrix4x4 proj = Matrix4x4::Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - back,
                                          -c.z + radius);
  lightViewProj = proj * view;
  // Maps clip coordinates from -1..1 to texture coordinates 0..1: -1 gives -0.5 + 0.5 = 0. The
  // scale stands on the right, so it applies first.
  Matrix4x4 bias = Matrix4x4::Translate(Vector3{0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale(Vector3{0.5f, 0.5f, 0.5f});
  shadowMatrix = bias * lightViewProj;
  return true;
}

void Renderer::Collect(const Camera& camera, bool withShadows, const Matrix4x4& lightViewProj) {
  opaque_.clear();
  transparent_.clear();
  casters_.clear();
  const std::array<Plane, 6> frustum = GeometryUtility::CalculateFrustumPlanes(camera);
  std::array<Plane, 6> lightVolume{};
  // The same plane extraction works on the light's matrix and gives the volume that casters are
  // tested against.
  if (withShadows) lightVolume = GeometryUtility::CalculateFrustumPlanes(lightViewProj);
  const Vector3 camPos = camera.GetTransform().Position();
  const Vector3 camFwd = camera.GetTransform().Forward();

  auto& list = RenderScene::Get().renderers;
  for (size_t i = 0; i < list.size();) {
    MeshRenderer* r = list[i].Get();
    // The object is gone: the last entry takes its place, and i stays put so that the moved entry
    // is looked at next.
    if (!r) {
      list[i] = list.back();
      list.pop_back();
      continue;
    }
    ++i;
    if (!r->IsActiveAndEnabled() || !r->mesh || r->mesh->indices.empty()) continue;
    const Material& mat = r->material ? *r->material : DefaultMaterial();
    const Matrix4x4 model = r->GetTransform().LocalToWorldMatrix();
    const Bounds wb = TransformBounds(r->mesh->GetBounds(), model);
    // Depth is measured along the camera's forward axis, not as straight-line distance. The mesh
    // and texture pointers do not own anything, so items must not outlive the renderers and
    // materials they came from.
    DrawItem item{r->mesh.get(), mat.mainTexture.get(), model, mat.color * r->tint,
                  Vector3::Dot(wb.center - camPos, camFwd), mat.shading == ShadingMode::Lit,
                  r->receiveShadows && withShadows};
    // Tested before the camera cull, because an object outside the view can still throw a shadow
    // into it.
    if (withShadows && r->castShadows && !mat.transparent && GeometryUtility::TestPlanesAABB(lightVolume, wb)) {
      casters_.push_back(item);
    }
    if (!GeometryUtility::TestPlanesAABB(frustum, wb)) {
      ++stats_.culled;
      continue;
    }
    (mat.transparent ? transparent_ : opaque_).push_back(item);
  }
  std::sort(opaque_.begin(), opaque_.end(), BatchOrder);
  // The shadow pass ignores texture and shading, so sorting by mesh alone gives the longest runs.
  std::sort(casters_.begin(), casters_.end(), [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });
  // Farthest first, so nearer surfaces blend over farther ones. The stable sort keeps items of
  // equal depth in the order they were collected.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  stats_.instances = static_cast<uint32_t>(opaque_.size() + transparent_.size());
  stats_.shadowCasters = static_cast<uint32_t>(casters_.size());
}

void Renderer::UploadInstances() {
  instanceData_.clear();
  auto append = [this](const std::vector<DrawItem>& items) {
    for (const DrawItem& it : items) {
      instanceData_.insert(instanceData_.end(), it.model.m, it.model.m + 16);
      instanceData_.push_back(it.color.r);
      instanceData_.push_back(it.color.g);
      instanceData_.push_back(it.color.b);
      instanceData_.push_back(it.color.a);
    }
  };
  // This order fixes the base offsets DrawView passes to DrawBatches. An opaque object that also
  // casts a shadow is stored twice, once in each section.
  append(opaque_);
  append(transparent_);
  append(casters_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Replacing the whole store each time lets the driver hand out fresh memory instead of waiting
  // for draws that still read the old data.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
               instanceData_.empty() ? nullptr : instanceData_.data(), GL_STREAM_DRAW);
}

void Renderer::DrawBatches(const std::vector<DrawItem>& items, size_t instanceBase, bool shadowPass) {
  // The values -1 and null stand for nothing set yet, so the first batch sends its state.
  int currentVariant = -1, currentLit = -1;
  const Texture2D* currentTexture = nullptr;
  for (size_t i = 0; i < items.size();) {
    // Finds the run from i up to j that one call can draw. Matching items that are not adjacent
    // stay in separate calls, which preserves the depth order of the transparent list.
    size_t j = i + 1;
    if (shadowPass) {
      while (j < items.size() && items[j].mesh == items[i].mesh) ++j;
    } else {
      while (j < items.size() && SameBatch(items[i], items[j])) ++j;
    }
    const DrawItem& first = items[i];
    const GpuMesh* gm = cache_.Get(*first.mesh, frame_);
    if (gm->indexCount > 0) {
      if (!shadowPass) {
        const int variant = (first.receiveShadows ? 1 : 0) | (first.texture ? 2 : 0);
        if (variant != currentVariant) {
          UseVariant(variant);
          currentVariant = variant;
          // The lit value belongs to the program, so a new variant needs it sent again.
          currentLit = -1;
          currentTexture = nullptr;
        }
        const int lit = first.lit ? 1 : 0;
        // The assignment inside the call sends the value and remembers it in one step.
        if (lit != currentLit) glUniform1i(meshVariants_[variant].lit, currentLit = lit);
        if (first.texture && first.texture != currentTexture) {
          glBindTexture(GL_TEXTURE_2D, cache_.Get(first.texture, frame_));
          currentTexture = first.texture;
        }
      }
      glBindVertexArray(gm->vao);
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
      const size_t stride = kFloatsPerInstance * sizeof(float);
      // The byte offset selects the batch's first instance, since this draw call takes no base
      // instance: base 10 and i = 3 give 13 * 80 = 1040.
      const size_t base = (instanceBase + i) * stride;
      // Attributes 4 to 7 take the matrix in groups of four floats and 8 takes the colour. They
      // are pointed anew for each batch because the offset changes.
      for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(4 + a);
        glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(4 + a, 1);
      }
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(gm->indexCount), GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(j - i));
      ++stats_.drawCalls;
      // Three indices make a triangle: 36 indices drawn for 5 instances add 60.
      stats_.triangles += static_cast<uint32_t>(gm->indexCount / 3 * (j - i));
    }
    i = j;
  }
  glBindVertexArray(0);
}

void Renderer::DrawParticles(const Camera& camera, const Matrix4x4& viewProj) {
  FindObjectsOfType<ParticleSystem>(particleSystems_);
  particleVertices_.clear();
  const Transform& ct = camera.GetTransform();
  // Quads are spanned by the camera's own right and up axes, so they lie parallel to the picture
  // plane however the camera turns.
  const Vector3 right = ct.Right(), up = ct.Up();
  for (const ParticleSystem* ps : particleSystems_) {
    if (!ps->IsActiveAndEnabled()) continue;
    const auto pos = ps->Positions();
    const auto sizes = ps->Sizes();
    const auto colors = ps->Colors();
    for (size_t i = 0; i < pos.size(); ++i) {
      const float h = sizes[i] * 0.5f;
      const Vector3 r = right * h, u = up * h, p = pos[i];
      const uint32_t rgba = PackColor(colors[i]);
      const Vector3 c0 = p - r - u, c1 = p + r - u, c2 = p + r + u, c3 = p - r + u;
      // Two triangles, c0 c1 c2 and c0 c2 c3. The shared corners are repeated because this draw
      // uses no index buffer.
      const ParticleVertex quad[6] = {{c0.x, c0.y, c0.z, 0, 0, rgba}, {c1.x, c1.y, c1.z, 1, 0, rgba},
                                      {c2.x, c2.y, c2.z, 1, 1, rgba}, {c0.x, c0.y, c0.z, 0, 0, rgba},
                                      {c2.x, c2.y, c2.z, 1, 1, rgba}, {c3.x, c3.y, c3.z, 0, 1, rgba}};
      particleVertices_.insert(particleVertices_.end(), quad, quad + 6);
    }
  }
  // No GL state has been changed yet, so leaving here needs no clean-up.
  if (particleVertices_.empty()) return;
  stats_.particles = static_cast<uint32_t>(particleVertices_.size() / 6);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Particles are still tested against scene depth but do not write it, so overlapping quads do
  // not cut holes in one another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  particleProgram_.Use();
  glUniformMatrix4fv(particleViewProj_, 1, GL_FALSE, viewProj.Data());
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(ParticleVertex)),
               particleVertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size()));
  ++stats_.drawCalls;
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

// ---- 2D lists, composite, present ----

void Renderer::DrawList(const DrawList2D& list, int targetWidth, int targetHeight, float scale) {
  if (list.commands.empty() || list.vertices.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  uiProgram_.Use();
  glUniform2f(uiTargetSize_, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
  glUniform1f(uiScale_, scale);
  glUniform1i(uiTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  int alphaMode = -1;
  for (const DrawCmd2D& cmd : list.commands) {
    // Commands that reach past the index list are skipped. Widening to size_t before adding keeps
    // the sum from wrapping at 32 bits where size_t is wider.
    if (cmd.indexCount == 0 || static_cast<size_t>(cmd.indexOffset) + cmd.indexCount > list.indices.size()) continue;
    // Clip rectangle in target pixels, intersected with the target.
    const float x0 = std::max(0.0f, cmd.clip.XMin() * scale), y0 = std::max(0.0f, cmd.clip.YMin() * scale);
    const float x1 = std::min(static_cast<float>(targetWidth), cmd.clip.XMax() * scale);
    const float y1 = std::min(static_cast<float>(targetHeight), cmd.clip.YMax() * scale);
    // Skips commands clipped away entirely; glScissor would also reject a negative size.
    if (x1 <= x0 || y1 <= y0) continue;
    // Rounds outward so that partly covered edge pixels stay in: x0 = 10.4 and x1 = 20.2 give a
    // start of 10 and a width of 11.
    glScissor(static_cast<GLint>(std::floor(x0)), static_cast<GLint>(std::floor(y0)),
              static_cast<GLsizei>(std::ceil(x1 - std::floor(x0))), static_cast<GLsizei>(std::ceil(y1 - std::floor(y0))));
    const unsigned tex = cmd.texture ? cache_.Get(cmd.texture, frame_) : whiteTexture_;
    glBindTexture(GL_TEXTURE_2D, tex);
    const int mode = cmd.alphaTexture ? 1 : 0;
    if (mode != alphaMode) glUniform1i(uiAlphaTexture_, alphaMode = mode);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(cmd.indexOffset) * sizeof(uint32_t)));
    ++stats_.drawCalls;
    ++stats_.uiCommands;
  }
  glBindVertexArray(0);
  // Scissor and depth mask both affect later clears, so neither is left in its 2D setting.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void Renderer::Composite() {
  if (!gpu_) return;
  BeginGpuFrame();
  const int w = window_->DrawableWidth(), h = window_->DrawableHeight();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  if (!sceneInWindow_) {
    if (sceneTarget_.Framebuffer()) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_.Framebuffer());
      // Stretches the scaled scene over the whole window, for example 960x540 onto 1920x1080. The
      // scissor test was turned off above because it clips blits too.
      glBlitFramebuffer(0, 0, sceneTarget_.Width(), sceneTarget_.Height(), 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
  }
  // Drawn after the stretch at the window's own pixel size, so the UI stays sharp when the scene
  // is scaled down.
  DrawList(UiDrawList(), w, h, 1.0f);
  DrawList(GuiDrawList(), w, h, 1.0f);
}

void Renderer::PollTimers() {
  for (int k = 0; k < kQueries; ++k) {
    // Oldest first, so frames are recorded in order.
    PendingQuery& q = queries_[(querySlot_ + k) % kQueries];
    if (!q.pending) continue;
    GLuint available = 0;
    glGetQueryObjectuiv(q.query, GL_QUERY_RESULT_AVAILABLE, &available);
    // Stops at the first unfinished query, so a later frame is not recorded ahead of an earlier
    // one and nothing waits.
    if (!available) break;
    GLuint64 ns = 0;
    glGetQueryObjectui64v(q.query, GL_QUERY_RESULT, &ns);
    q.pending = false;
    FrameTimingManager::RecordFrame(
        FrameTiming{q.cpuMs, static_cast<double>(ns) / 1.0e6, q.widthScale, q.heightScale, q.frame});
  }
}

void Renderer::Present() {
  // Taken before the swap and the sleep below, so waiting for the display or the cap does not
  // count as CPU work.
  const Clock::time_point workDone = Clock::now();
  const double cpuMs = Ms(workDone - frameStart_);
  const float ws = ScalableBufferManager::WidthScaleFactor(), hs = ScalableBufferManager::HeightScaleFactor();
  if (gpu_) {
    if (queryActive_) {
      glEndQuery(GL_TIME_ELAPSED);
      PendingQuery& q = queries_[querySlot_];
      // The GPU time arrives in a later frame, so this frame's other figures wait in the slot
      // beside the query.
      q.pending = true;
      q.cpuMs = cpuMs;
      q.frame = frame_;
      q.widthScale = ws;
      q.heightScale = hs;
      querySlot_ = (querySlot_ + 1) % kQueries;
      queryActive_ = false;
    } else if (!HasTimerQueries()) {
      // Without timer queries there is nothing to wait for, and the frame is recorded at once with
      // a GPU time of 0.
      FrameTimingManager::RecordFrame(FrameTiming{cpuMs, 0.0, ws, hs, frame_});
    }
    window_->SwapBuffers();
    if (HasTimerQueries()) PollTimers();
    if (frame_ % 60 == 0) cache_.Collect(frame_, kCacheMaxAge);
  }
  gpuFrameBegun_ = false;

  // Frame-rate cap: sleep off what is left of this frame's share of a second.
  const int fps = GraphicsSettings::TargetFrameRate();
  // A target of zero or less, or no window, means no wait. At 60 frames the budget is 16.67 ms;
  // after 10 ms the remaining 6.67 is cut to 6, as SDL_Delay takes whole milliseconds.
  if (fps > 0 && window_) {
    const double budgetMs = 1000.0 / static_cast<double>(fps);
    const double spentMs = Ms(Clock::now() - lastPresent_);
    if (spentMs < budgetMs) SDL_Delay(static_cast<Uint32>(budgetMs - spentMs));
  }
  // Read after the sleep, so the next frame's CPU time does not include it.
  lastPresent_ = Clock::now();
  frameStart_ = lastPresent_;
}

// ---- capture ----

std::shared_ptr<Texture2D> Renderer::CaptureScreenshotAsTexture(int superSize) {
  // Factors below 1 count as 1, and the screen size is held to at least 1x1, so the division below
  // has no zero divisor.
  superSize = std::max(1, superSize);
  const int sw = std::max(1, Screen::Width()), sh = std::max(1, Screen::Height());
  if (gpu_) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // The largest whole factor whose longer side still fits: a limit of 16384 and a longer side of
    // 1920 give 8.
    const int fit = std::max(1, static_cast<int>(maxSize) / std::max(sw, sh));
    if (superSize > fit) {
      Log::Error("Capture: factor " + std::to_string(superSize) + " too large for the GPU, using " + std::to_string(fit));
      superSize = fit;
    }
  }
  const int w = sw * superSize, h = sh * superSize;
  auto image = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA8);
  if (!gpu_) {
    // Headless: a black, opaque picture of the right size.
    auto px = image->Pixels();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    image->Apply();
    return image;
  }
  BeginGpuFrame();
  RenderTarget target;
  // If the driver refuses the target, the caller still gets an image of the requested size, not
  // null.
  if (!target.Ensure(w, h, RenderTarget::Kind::Color)) return image;
  // Renders the scene again at the capture size instead of enlarging the frame, and its draw calls
  // add to this frame's statistics.
  DrawView(Camera::Main(), ViewTarget{target.Framebuffer(), w, h});
  target.Bind();
  // The scale grows the 2D lists by the same factor as the picture, so the layout keeps its
  // proportions.
  DrawList(UiDrawList(), w, h, static_cast<float>(superSize));
  DrawList(GuiDrawList(), w, h, static_cast<float>(superSize));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.Framebuffer());
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Waits for the GPU to finish, then writes w * h * 4 bytes, starting with the bottom row as
  // OpenGL does.
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image->Pixels().data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  image->Apply();
  return image;
}

}  // namespace Engine
