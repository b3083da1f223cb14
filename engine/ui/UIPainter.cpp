/*
 * Begin stores the transform, camera and alpha of one element, so it must run before that
 * element's geometry is added. Quad and Polygon map local points through ToScreen and append the
 * result to the draw list. A shape is dropped whole, not clipped, as soon as one of its points
 * fails to map. Colours are used as given: alpha_ is only handed back through Alpha().
 */
#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <array>

#include "engine/render/Camera.h"

namespace Engine {

void UIPainter::Begin(const Matrix4x4& localToWorld, const Camera* camera, float alpha) {
    localToWorld_ = localToWorld;
    camera_ = camera;
    alpha_ = alpha;
}

bool UIPainter::ToScreen(Vector2 local, Vector2& screen) const {
    Vector3 world = localToWorld_.MultiplyPoint3x4(Vector3{local.x, local.y, 0.0f});
    if (!camera_) {
        screen = Vector2{world.x, world.y};
        return true;
    }
    Vector3 p = camera_->WorldToScreenPoint(world);
    screen = Vector2{p.x, p.y};
    // screen has been written even when this is false, so callers test the result before using it.
    return p.z > camera_->nearClipPlane;
}

float UIPainter::PixelsPerUnit() const {
    Vector2 a;
    Vector2 b;
    if (!ToScreen(Vector2{0.0f, 0.0f}, a) || !ToScreen(Vector2{1.0f, 0.0f}, b)) return 1.0f;
    // Measured along local x only. A step that maps to 200 pixels gives 64, a collapsed one 0.05.
    return std::clamp((b - a).Magnitude(), 0.05f, 64.0f);
}

void UIPainter::Quad(const Rect& local, const Rect& uv, const Color& color, const Texture2D* texture,
                     bool alphaTexture) {
    if (local.width == 0.0f || local.height == 0.0f) return;
    Vector2 corners[4];
    const Vector2 points[4] = {{local.x, local.y},
                               {local.x + local.width, local.y},
                               {local.x + local.width, local.y + local.height},
                               {local.x, local.y + local.height}};
    for (int i = 0; i < 4; ++i)
        if (!ToScreen(points[i], corners[i])) return;
    list_.AddQuad(corners, uv, color, texture, alphaTexture);
}

void UIPainter::Polygon(std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color,
                        const Texture2D* texture) {
    constexpr size_t kMax = 16;
    // Points beyond the sixteenth, or without a matching uv, are ignored.
    size_t n = std::min({points.size(), uvs.size(), kMax});
    if (n < 3) return;
    std::array<Vertex2D, kMax> verts{};
    std::array<uint32_t, (kMax - 2) * 3> idx{};
    uint32_t rgba = PackColor(color);
    for (size_t i = 0; i < n; ++i) {
        Vector2 s;
        if (!ToScreen(points[i], s)) return;
        verts[i] = Vertex2D{s.x, s.y, uvs[i].x, uvs[i].y, rgba};
    }
    // Five points give (0,1,2), (0,2,3), (0,3,4): nine indices, the (n - 2) * 3 passed below.
    for (size_t t = 0; t + 2 < n; ++t) {
        idx[t * 3] = 0;
        idx[t * 3 + 1] = static_cast<uint32_t>(t + 1);
        idx[t * 3 + 2] = static_cast<uint32_t>(t + 2);
    }
    list_.AddTriangles(std::span<const Vertex2D>(verts.data(), n), std::span<const uint32_t>(idx.data(), (n - 2) * 3),
                       texture, false);
}

}  // namespace Engine
