#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleRegistry.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"

namespace Engine {

namespace {

const Material& DefaultMaterial() {
  static const Material m;
  return m;
}

bool SameBatch(const DrawItem& a, const DrawItem& b) {
  return a.mesh == b.mesh && a.texture == b.texture && a.lit == b.lit && a.receiveShadows == b.receiveShadows;
}

// Groups by shader variant first (shadows, textured), then shading, texture, mesh.
bool BatchOrder(const DrawItem& a, const DrawItem& b) {
  if (a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
  if ((a.texture != nullptr) != (b.texture != nullptr)) return a.texture == nullptr;
  if (a.lit != b.lit) return a.lit < b.lit;
  if (a.texture != b.texture) return a.texture < b.texture;
  return a.mesh < b.mesh;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
  const Vector3 c = m.MultiplyPoint3x4(local.center);
  Vector3 ext;
  for (int row = 0; row < 3; ++row) {
    ext[row] = std::fabs(m.Get(row, 0)) * local.extents.x + std::fabs(m.Get(row, 1)) * local.extents.y +
               std::fabs(m.Get(row, 2)) * local.extents.z;
  }
  return Bounds{c, ext};
}

template <class Same>
void CutBatches(const std::vector<DrawItem>& items, std::vector<DrawBatch>& out, Same same) {
  out.clear();
  for (size_t i = 0; i < items.size();) {
    size_t j = i + 1;
    while (j < items.size() && same(items[i], items[j])) ++j;
    out.push_back(DrawBatch{static_cast<uint32_t>(i), static_cast<uint32_t>(j - i)});
    i = j;
  }
}

}  // namespace

void RenderFrame::Clear() {
  hasCamera = false;
  shadows = FrameShadows{};
  opaque.clear();
  transparent.clear();
  casters.clear();
  opaqueBatches.clear();
  transparentBatches.clear();
  casterBatches.clear();
  particles.clear();
  ui = gui = nullptr;
  culled = 0;
}

void FrameBuilder::Build(const Camera* camera, RenderFrame& frame) {
  frame.Clear();
  frame.ui = &RenderScene::UiDrawList();
  frame.gui = &RenderScene::GuiDrawList();
  if (!camera) return;
  frame.hasCamera = true;
  frame.clearFlags = camera->clearFlags;
  frame.background = camera->backgroundColor;
  frame.viewProj = camera->WorldToProjectionMatrix();
  const Light* light = Light::Main();
  frame.ambient = GraphicsSettings::AmbientLight();
  frame.lightDir = light ? light->GetTransform().Forward() : Vector3::Down();
  const float intensity = light ? light->intensity : 0.0f;
  const Color lc = light ? light->color : Color::Black();
  frame.lightColor = Color{lc.r * intensity, lc.g * intensity, lc.b * intensity, 1.0f};
  PrepareShadows(*camera, frame);
  Collect(*camera, frame);
  BuildParticles(*camera, frame);
}

void FrameBuilder::PrepareShadows(const Camera& camera, RenderFrame& frame) {
  FrameShadows& s = frame.shadows;
  const Light* light = Light::Main();
  const ShadowQuality quality = GraphicsSettings::Shadows();
  if (!light || light->shadows == LightShadows::None || quality == ShadowQuality::Disable) return;
  const int size = GraphicsSettings::ShadowMapSize();
  s.enabled = true;
  s.mapSize = size;
  s.soft = light->shadows == LightShadows::Soft && quality == ShadowQuality::All;
  s.strength = std::clamp(light->shadowStrength, 0.0f, 1.0f);

  // Cover the slice of the view from the near plane to the shadow distance with a sphere, so
  // the light's box keeps its size as the camera turns (no shimmering from resizing).
  const Transform& ct = camera.GetTransform();
  const float dist = std::min(GraphicsSettings::ShadowDistance(), camera.farClipPlane);
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float farHalfH = dist * tanHalf, farHalfW = farHalfH * camera.Aspect();
  const float mid = dist * 0.5f;
  const Vector3 centre = ct.Position() + ct.Forward() * mid;
  const float radius = std::sqrt(mid * mid + farHalfH * farHalfH + farHalfW * farHalfW);

  const Vector3 dir = light->GetTransform().Forward().Normalized();
  const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
  const float back = radius + 100.0f;  // room for tall casters behind the slice
  Matrix4x4 view = Matrix4x4::Scale(Vector3{1.0f, 1.0f, -1.0f}) *
                   Matrix4x4::LookAt(Vector3::Zero(), dir, up).Inverse();
  // Snap the centre to whole shadow texels in light space.
  Vector3 c = view.MultiplyPoint3x4(centre);
  const float texel = 2.0f * radius / static_cast<float>(size);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const Matrix4x4 proj = Matrix4x4::Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - back,
                                          -c.z + radius);
  s.lightViewProj = proj * view;
  const Matrix4x4 bias =
      Matrix4x4::Translate(Vector3{0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale(Vector3{0.5f, 0.5f, 0.5f});
  s.shadowMatrix = bias * s.lightViewProj;
}

void FrameBuilder::Collect(const Camera& camera, RenderFrame& frame) {
  const bool withShadows = frame.shadows.enabled;
  const std::array<Plane, 6> frustum = GeometryUtility::CalculateFrustumPlanes(camera);
  std::array<Plane, 6> lightVolume{};
  if (withShadows) lightVolume = GeometryUtility::CalculateFrustumPlanes(frame.shadows.lightViewProj);
  const Vector3 camPos = camera.GetTransform().Position();
  const Vector3 camFwd = camera.GetTransform().Forward();

  auto& list = RenderScene::Get().renderers;
  for (size_t i = 0; i < list.size();) {
    MeshRenderer* r = list[i].Get();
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
    const DrawItem item{r->mesh.get(), mat.mainTexture.get(), model, mat.color * r->tint,
                        Vector3::Dot(wb.center - camPos, camFwd), mat.shading == ShadingMode::Lit,
                        r->receiveShadows && withShadows};
    if (withShadows && r->castShadows && !mat.transparent && GeometryUtility::TestPlanesAABB(lightVolume, wb)) {
      frame.casters.push_back(item);
    }
    if (!GeometryUtility::TestPlanesAABB(frustum, wb)) {
      ++frame.culled;
      continue;
    }
    (mat.transparent ? frame.transparent : frame.opaque).push_back(item);
  }
  std::sort(frame.opaque.begin(), frame.opaque.end(), BatchOrder);
  std::sort(frame.casters.begin(), frame.casters.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });
  std::stable_sort(frame.transparent.begin(), frame.transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  CutBatches(frame.opaque, frame.opaqueBatches, SameBatch);
  CutBatches(frame.transparent, frame.transparentBatches, SameBatch);
  CutBatches(frame.casters, frame.casterBatches, [](const DrawItem& a, const DrawItem& b) { return a.mesh == b.mesh; });
}

void FrameBuilder::BuildParticles(const Camera& camera, RenderFrame& frame) {
  const Transform& ct = camera.GetTransform();
  const Vector3 right = ct.Right(), up = ct.Up();
  auto& live = ParticleRegistry::Live();
  for (size_t s = 0; s < live.size();) {
    const ParticleSystem* ps = live[s].Get();
    if (!ps) {
      live[s] = live.back();
      live.pop_back();
      continue;
    }
    ++s;
    if (!ps->IsActiveAndEnabled()) continue;
    const auto pos = ps->Positions();
    const auto sizes = ps->Sizes();
    const auto colors = ps->Colors();
    for (size_t i = 0; i < pos.size(); ++i) {
      const float h = sizes[i] * 0.5f;
      const Vector3 r = right * h, u = up * h, p = pos[i];
      const uint32_t rgba = PackColor(colors[i]);
      const Vector3 c0 = p - r - u, c1 = p + r - u, c2 = p + r + u, c3 = p - r + u;
      const ParticleVertex quad[6] = {{c0.x, c0.y, c0.z, 0, 0, rgba}, {c1.x, c1.y, c1.z, 1, 0, rgba},
                                      {c2.x, c2.y, c2.z, 1, 1, rgba}, {c0.x, c0.y, c0.z, 0, 0, rgba},
                                      {c2.x, c2.y, c2.z, 1, 1, rgba}, {c3.x, c3.y, c3.z, 0, 1, rgba}};
      frame.particles.insert(frame.particles.end(), quad, quad + 6);
    }
  }
}

}  // namespace Engine
