#pragma once
// DrawList2D: screen-space triangles for the retained UI and the immediate GUI.
//
// The UI fills a list during the frame; the renderer draws it after the 3D scene, alpha
// blended, in command order. Positions are pixels with the origin at the bottom left
// (the immediate GUI converts from its top-left coordinates before adding).
// Consecutive additions with the same texture, mode and clip merge into one command, so a
// HUD of a few hundred quads costs a handful of draw calls. The producer clears its list
// when it starts refilling it (the renderer never does). Fully transparent additions (alpha 0
// on every vertex) change nothing on screen and are left out. Clear() keeps the capacity:
// no allocation once the lists have grown to a frame's size.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Texture2D;

struct Vertex2D {
    float x, y;  // pixels, origin bottom left
    float u, v;
    uint32_t rgba;  // r in the lowest byte (bytes r, g, b, a in memory)
};

struct DrawCmd2D {
    const Texture2D* texture;  // null = plain white
    uint32_t indexOffset;
    uint32_t indexCount;
    Rect clip;          // pixels, origin bottom left; DrawList2D::NoClip() when unclipped
    bool alphaTexture;  // R8 glyph atlas: texture red channel is coverage, colour from the vertex
};

// Packs a 0..1 colour into Vertex2D::rgba (clamped, rounded).
uint32_t PackColor(const Color& c);

class DrawList2D {
public:
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCmd2D> commands;

    static constexpr Rect NoClip() { return Rect{-1.0e9f, -1.0e9f, 2.0e9f, 2.0e9f}; }

    void Clear();
    bool Empty() const { return commands.empty(); }

    // Clip rectangle for the following additions (pixels, origin bottom left).
    void SetClip(const Rect& clip) { clip_ = clip; }
    void ResetClip() { clip_ = NoClip(); }
    const Rect& Clip() const { return clip_; }

    // Axis-aligned quad; uv rect in texture space (origin bottom left).
    void AddQuad(const Rect& rect, const Rect& uv, const Color& color, const Texture2D* texture,
                 bool alphaTexture = false);
    // Quad with free corners (rotated/transformed GUI), corners in order bottom-left,
    // bottom-right, top-right, top-left; uvs follow the same order from the uv rect.
    void AddQuad(const Vector2 (&corners)[4], const Rect& uv, const Color& color, const Texture2D* texture,
                 bool alphaTexture = false);
    // Arbitrary triangles; indices are relative to the given vertices.
    void AddTriangles(std::span<const Vertex2D> verts, std::span<const uint32_t> idx, const Texture2D* texture,
                      bool alphaTexture = false);

private:
    // Opens a new command unless the last one has the same state; returns the base vertex.
    uint32_t Reserve(const Texture2D* texture, bool alphaTexture, uint32_t indexCount);
    Rect clip_ = NoClip();
};

}  // namespace Engine
