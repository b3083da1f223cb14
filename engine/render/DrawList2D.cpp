#include "engine/render/DrawList2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
uint32_t ToByte(float v) {
    // NaN clamps to 0. Rounds half up, as lround does for these non-negative values, without
    // the library call (particle quads pack a colour per particle each frame).
    const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
}
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

uint32_t PackColor(const Color& c) {
    return ToByte(c.r) | (ToByte(c.g) << 8) | (ToByte(c.b) << 16) | (ToByte(c.a) << 24);
}

void DrawList2D::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    clip_ = NoClip();
}

uint32_t DrawList2D::Reserve(const Texture2D* texture, bool alphaTexture, uint32_t indexCount) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    if (!commands.empty()) {
        DrawCmd2D& last = commands.back();
        if (last.texture == texture && last.alphaTexture == alphaTexture && SameRect(last.clip, clip_)) {
            last.indexCount += indexCount;
            return base;
        }
    }
    commands.push_back(DrawCmd2D{texture, static_cast<uint32_t>(indices.size()), indexCount, clip_, alphaTexture});
    return base;
}

void DrawList2D::AddQuad(const Rect& rect, const Rect& uv, const Color& color, const Texture2D* texture,
                         bool alphaTexture) {
    const Vector2 corners[4] = {{rect.x, rect.y},
                                {rect.x + rect.width, rect.y},
                                {rect.x + rect.width, rect.y + rect.height},
                                {rect.x, rect.y + rect.height}};
    AddQuad(corners, uv, color, texture, alphaTexture);
}

void DrawList2D::AddQuad(const Vector2 (&corners)[4], const Rect& uv, const Color& color, const Texture2D* texture,
                         bool alphaTexture) {
    const uint32_t rgba = PackColor(color);
    // Fully transparent: blending leaves the target exactly as it was, so the quad would only
    // cost fill (a hidden full-screen overlay is a whole screen of it in a software renderer).
    if ((rgba >> 24) == 0) return;
    const uint32_t base = Reserve(texture, alphaTexture, 6);
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    vertices.push_back(Vertex2D{corners[0].x, corners[0].y, u0, v0, rgba});
    vertices.push_back(Vertex2D{corners[1].x, corners[1].y, u1, v0, rgba});
    vertices.push_back(Vertex2D{corners[2].x, corners[2].y, u1, v1, rgba});
    vertices.push_back(Vertex2D{corners[3].x, corners[3].y, u0, v1, rgba});
    const uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    for (uint32_t i : quad) indices.push_back(base + i);
}

void DrawList2D::AddTriangles(std::span<const Vertex2D> verts, std::span<const uint32_t> idx, const Texture2D* texture,
                              bool alphaTexture) {
    if (verts.empty() || idx.empty()) return;
    // Indices pointing past the given vertices would read other commands' geometry: drop them.
    bool visible = false;
    for (uint32_t i : idx) {
        if (i >= verts.size()) return;
        visible = visible || (verts[i].rgba >> 24) != 0;
    }
    if (!visible) return;  // every vertex fully transparent, as for AddQuad
    const uint32_t base = Reserve(texture, alphaTexture, static_cast<uint32_t>(idx.size()));
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    for (uint32_t i : idx) indices.push_back(base + i);
}

}  // namespace Engine
