#pragma once
// Rect: axis-aligned rectangle {x, y, width, height}; (x, y) is the minimum corner.

#include "engine/math/Vector2.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float XMin() const { return Mathf::Min(x, x + width); }
    constexpr float XMax() const { return Mathf::Max(x, x + width); }
    constexpr float YMin() const { return Mathf::Min(y, y + height); }
    constexpr float YMax() const { return Mathf::Max(y, y + height); }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }

    // Min edges inclusive, max edges exclusive, so tiled rects never both contain a point.
    // Works for negative width/height too.
    constexpr bool Contains(Vector2 p) const { return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax(); }
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }

    // The largest rect of the given width/height ratio centred inside this one (letterboxed).
    constexpr Rect FittedToAspect(float aspect) const {
        Rect r = *this;
        if (height != 0.0f && width / height > aspect) {
            r.width = height * aspect;
            r.x += (width - r.width) * 0.5f;
        } else {
            r.height = width / aspect;
            r.y += (height - r.height) * 0.5f;
        }
        return r;
    }
    constexpr bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace Engine
