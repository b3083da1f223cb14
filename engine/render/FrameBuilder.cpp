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

    const ShadowQuality quality = GraphicsSettings::Shadows();
    FrameShadows& s = frame.shadows;
    s.enabled = light && light->shadows != LightShadows::None && quality != ShadowQuality::Disable;
    if (s.enabled) {
        s.mapSize = GraphicsSettings::ShadowMapSize();
        // Filtered edges only on the top tier: below it a shadow lookup is one tap.
        s.soft = light->shadows == LightShadows::Soft && quality == ShadowQuality::All &&
                 GraphicsSettings::ActiveTier() == GraphicsTier::Tier3;
        s.strength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    }
    Collect(*camera, frame);
    if (s.enabled && !FitShadows(*camera, frame)) {
        // Nothing in view takes a shadow: no shadow pass at all.
        s = FrameShadows{};
        for (DrawItem& item : frame.opaque) item.receiveShadows = false;
        for (DrawItem& item : frame.transparent) item.receiveShadows = false;
    }
    if (s.enabled) {
        const std::array<Plane, 6> lightVolume = GeometryUtility::CalculateFrustumPlanes(s.lightViewProj);
        for (const Candidate& c : candidates_) {
            if (c.castShadows && GeometryUtility::TestPlanesAABB(lightVolume, c.bounds))
                frame.casters.push_back(c.item);
        }
    }
    SortAndBatch(frame);
    BuildParticles(*camera, frame);
}

void FrameBuilder::Collect(const Camera& camera, RenderFrame& frame) {
    const bool withShadows = frame.shadows.enabled;
    candidates_.clear();
    receiversFound_ = false;
    const std::array<Plane, 6> frustum = GeometryUtility::CalculateFrustumPlanes(camera);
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
        const DrawItem item{r->mesh.get(),
                            mat.mainTexture.get(),
                            model,
                            mat.color * r->tint,
                            Vector3::Dot(wb.center - camPos, camFwd),
                            mat.shading == ShadingMode::Lit,
                            r->receiveShadows && withShadows};
        // Casters are chosen once the light's box is known; anything may throw a shadow into view.
        if (withShadows && r->castShadows && !mat.transparent) candidates_.push_back(Candidate{item, wb, true});
        if (!GeometryUtility::TestPlanesAABB(frustum, wb)) {
            ++frame.culled;
            continue;
        }
        if (item.receiveShadows) {
            if (receiversFound_)
                receivers_.Encapsulate(wb);
            else
                receivers_ = wb;
            receiversFound_ = true;
        }
        (mat.transparent ? frame.transparent : frame.opaque).push_back(item);
    }
}

bool FrameBuilder::FitShadows(const Camera& camera, RenderFrame& frame) {
    if (!receiversFound_) return false;
    FrameShadows& s = frame.shadows;
    const Light* light = Light::Main();
    const Vector3 dir = light->GetTransform().Forward().Normalized();
    const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    const Matrix4x4 view =
        Matrix4x4::Scale(Vector3{1.0f, 1.0f, -1.0f}) * Matrix4x4::LookAt(Vector3::Zero(), dir, up).Inverse();

    // The slice of the view from the near plane to the shadow distance, in light space.
    const Transform& ct = camera.GetTransform();
    const Vector3 pos = ct.Position(), fwd = ct.Forward(), right = ct.Right(), camUp = ct.Up();
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float nearD = std::max(camera.nearClipPlane, 0.0f);
    const float farD = std::max(nearD, std::min(GraphicsSettings::ShadowDistance(), camera.farClipPlane));
    Vector3 mn{1e30f, 1e30f, 1e30f}, mx{-1e30f, -1e30f, -1e30f};
    for (const float d : {nearD, farD}) {
        const float hh = d * tanHalf, hw = hh * camera.Aspect();
        for (int k = 0; k < 4; ++k) {
            const Vector3 corner = pos + fwd * d + right * ((k & 1) ? hw : -hw) + camUp * ((k & 2) ? hh : -hh);
            const Vector3 l = view.MultiplyPoint3x4(corner);
            mn = Vector3::Min(mn, l);
            mx = Vector3::Max(mx, l);
        }
    }
    // ... cut down to what the visible receivers span.
    Vector3 rmn{1e30f, 1e30f, 1e30f}, rmx{-1e30f, -1e30f, -1e30f};
    const Vector3 rlo = receivers_.Min(), rhi = receivers_.Max();
    for (int k = 0; k < 8; ++k) {
        const Vector3 corner{(k & 1) ? rhi.x : rlo.x, (k & 2) ? rhi.y : rlo.y, (k & 4) ? rhi.z : rlo.z};
        const Vector3 l = view.MultiplyPoint3x4(corner);
        rmn = Vector3::Min(rmn, l);
        rmx = Vector3::Max(rmx, l);
    }
    mn = Vector3::Max(mn, rmn);
    mx = Vector3::Min(mx, rmx);
    if (mn.x >= mx.x || mn.y >= mx.y) return false;

    // Square texels: one side for both axes, rounded up to a step of 1/16 of the slice's
    // size, and the corner snapped to whole texels, so the map's grid holds still while the
    // camera moves and shadow edges do not crawl.
    const float sliceSide = std::max(farD * tanHalf * 2.0f * std::max(camera.Aspect(), 1.0f), 1.0f);
    const float step = sliceSide / 16.0f;
    const float side = std::ceil(std::max(mx.x - mn.x, mx.y - mn.y) / step) * step;
    const float texel = side / static_cast<float>(s.mapSize);
    const float cx = (mn.x + mx.x) * 0.5f, cy = (mn.y + mx.y) * 0.5f;
    const float x0 = std::floor((cx - side * 0.5f) / texel) * texel;
    const float y0 = std::floor((cy - side * 0.5f) / texel) * texel;
    // Light space looks down -z: depth runs from -mx.z (nearest the light) to -mn.z. Casters
    // above the receivers (towers, the helicopter) need room towards the light.
    const float zNear = -std::max(mx.z, rmx.z) - 100.0f;
    const float zFar = -std::min(mn.z, rmn.z) + 1.0f;
    const Matrix4x4 proj = Matrix4x4::Ortho(x0, x0 + side, y0, y0 + side, zNear, zFar);
    s.lightViewProj = proj * view;
    const Matrix4x4 bias =
        Matrix4x4::Translate(Vector3{0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale(Vector3{0.5f, 0.5f, 0.5f});
    s.shadowMatrix = bias * s.lightViewProj;
    return true;
}

void FrameBuilder::SortAndBatch(RenderFrame& frame) {
    // Same mesh and shading together, nearest first inside each run.
    std::sort(frame.opaque.begin(), frame.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (SameBatch(a, b)) return a.depth < b.depth;
        return BatchOrder(a, b);
    });
    std::sort(frame.casters.begin(), frame.casters.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });
    // Farthest first, ties in the order collected. std::stable_sort would take a heap buffer
    // every frame, so the order goes through keys kept from frame to frame.
    transparentOrder_.clear();
    for (size_t i = 0; i < frame.transparent.size(); ++i)
        transparentOrder_.push_back(DepthKey{frame.transparent[i].depth, static_cast<uint32_t>(i)});
    std::sort(transparentOrder_.begin(), transparentOrder_.end(), [](const DepthKey& a, const DepthKey& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
    transparentScratch_.clear();
    for (const DepthKey& k : transparentOrder_) transparentScratch_.push_back(frame.transparent[k.index]);
    std::copy(transparentScratch_.begin(), transparentScratch_.end(), frame.transparent.begin());
    CutBatches(frame.opaque, frame.opaqueBatches, SameBatch);
    // Runs in order of their nearest instance; equal depths keep their order (runs start at
    // distinct items, so the start index is a tie-break that needs no stable sort).
    const std::vector<DrawItem>& items = frame.opaque;
    std::sort(frame.opaqueBatches.begin(), frame.opaqueBatches.end(), [&items](const DrawBatch& a, const DrawBatch& b) {
        const float da = items[a.first].depth, db = items[b.first].depth;
        if (da != db) return da < db;
        return a.first < b.first;
    });
    CutBatches(frame.transparent, frame.transparentBatches, SameBatch);
    CutBatches(frame.casters, frame.casterBatches,
               [](const DrawItem& a, const DrawItem& b) { return a.mesh == b.mesh; });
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
