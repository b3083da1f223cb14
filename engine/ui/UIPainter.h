#pragma once
// UIPainter: turns the geometry of one UI element, given in the element's local space, into
// screen-space triangles in a DrawList2D.
//
// For overlay canvases local space maps to screen pixels through the element's transform;
// for world canvases it maps to the world and then through the camera. Geometry that falls
// behind the camera is dropped. The painter holds no allocations of its own.
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList2D.h"

namespace Engine {

class Camera;
class Texture2D;

class UIPainter {
public:
    explicit UIPainter(DrawList2D& list) : list_(list) {}

    // The element about to be drawn. camera: null for overlays.
    void Begin(const Matrix4x4& localToWorld, const Camera* camera, float alpha);

    // Local point to screen pixels; false when it lies behind the camera.
    bool ToScreen(Vector2 local, Vector2& screen) const;
    // Screen pixels per local unit around the element's origin (text picks its raster size).
    float PixelsPerUnit() const;
    float Alpha() const { return alpha_; }

    void Quad(const Rect& local, const Rect& uv, const Color& color, const Texture2D* texture,
              bool alphaTexture = false);
    // A convex polygon (a fan around points[0]) with a uv per point; at most 16 points.
    void Polygon(std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color,
                 const Texture2D* texture);

    DrawList2D& List() { return list_; }

private:
    DrawList2D& list_;
    Matrix4x4 localToWorld_ = Matrix4x4::Identity();
    const Camera* camera_ = nullptr;
    float alpha_ = 1.0f;
};

}  // namespace Engine
