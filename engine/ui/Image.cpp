/*
 * Draws the image as a whole quad, a trimmed quad or a radial polygon, in the element's local
 * space. Populate first settles whether anything shows, then the rectangle, uv and texture, and
 * last applies the fill. Rectangle and uv are cut together, so a partly filled picture is cropped
 * and not squeezed. Nothing is cached, so a changed field shows at the next Populate.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

namespace Engine {

void Image::SetSprite(const Sprite& sprite) {
    sprite_ = sprite;
    hasSprite_ = true;
}

void Image::ClearSprite() {
    sprite_ = Sprite{};
    hasSprite_ = false;
}

void Image::Populate(UIPainter& painter, float groupAlpha) {
    if (PictureMissing()) return;
    Color c = DrawColor(groupAlpha);
    if (c.a <= 0.0f) return;
    Rect rect = GetRectTransform().GetRect();
    Rect uv = hasSprite_ ? sprite_.uv : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const Texture2D* texture = hasSprite_ ? sprite_.texture.get() : nullptr;

    // Aspect fitting comes before the fill, so the fraction applies to the fitted picture; the
    // zero height checks guard the division here and flat rectangles.
    if (preserveAspect && hasSprite_ && sprite_.PixelHeight() > 0.0f && rect.height != 0.0f) {
        rect = rect.FittedToAspect(sprite_.PixelWidth() / sprite_.PixelHeight());
    }

    if (type == ImageType::Simple) {
        painter.Quad(rect, uv, c, texture);
        return;
    }
    float fill = Mathf::Clamp01(fillAmount);
    if (fill <= 0.0f) return;
    switch (fillMethod) {
        // The same fraction trims rectangle and uv. With width 200, fill 0.25 and origin Right,
        // the quad starts 150 in and the uv three quarters across, so the right edge stays put.
        case FillMethod::Horizontal: {
            bool fromRight = fillOrigin == static_cast<int>(OriginHorizontal::Right);
            Rect r = rect;
            Rect u = uv;
            r.width *= fill;
            u.width *= fill;
            if (fromRight) {
                r.x = rect.x + rect.width - r.width;
                u.x = uv.x + uv.width - u.width;
            }
            painter.Quad(r, u, c, texture);
            break;
        }
        case FillMethod::Vertical: {
            bool fromTop = fillOrigin == static_cast<int>(OriginVertical::Top);
            Rect r = rect;
            Rect u = uv;
            r.height *= fill;
            u.height *= fill;
            if (fromTop) {
                r.y = rect.y + rect.height - r.height;
                u.y = uv.y + uv.height - u.height;
            }
            painter.Quad(r, u, c, texture);
            break;
        }
        case FillMethod::Radial360:
            // At a full turn the first and last edge points would coincide, so a plain quad is
            // drawn.
            if (fill >= 1.0f)
                painter.Quad(rect, uv, c, texture);
            else
                PopulateRadial(painter, rect, uv, c, fill);
            break;
    }
}

// Builds a fan outline: the centre, the point where the sweep starts, each corner it passes, and
// the point where it ends. Angles run counter-clockwise from the right, in degrees.
void Image::PopulateRadial(UIPainter& painter, const Rect& rect, const Rect& uv, const Color& color, float fill) {
    const float hw = rect.width * 0.5f;
    const float hh = rect.height * 0.5f;
    const Vector2 centre = rect.Center();
    if (hw == 0.0f || hh == 0.0f) return;
    float startDeg = 0.0f;
    // The mask keeps any fillOrigin within the four cases.
    switch (static_cast<Origin360>(fillOrigin & 3)) {
        case Origin360::Bottom: startDeg = -90.0f; break;
        case Origin360::Right: startDeg = 0.0f; break;
        case Origin360::Top: startDeg = 90.0f; break;
        case Origin360::Left: startDeg = 180.0f; break;
    }
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = fill * 360.0f;

    // Where a ray from the centre at `deg` leaves the rectangle.
    auto edgePoint = [&](float deg) {
        float dx = std::cos(deg * Mathf::Deg2Rad);
        float dy = std::sin(deg * Mathf::Deg2Rad);
        // A ray almost parallel to a pair of sides never reaches them, so the huge distance lets
        // the other pair win the minimum.
        float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        float t = Mathf::Min(tx, ty);
        return Vector2{centre.x + dx * t, centre.y + dy * t};
    };

    // At most seven are used: the centre, two end points and four corners.
    Vector2 points[8];
    size_t n = 0;
    points[n++] = centre;
    points[n++] = edgePoint(startDeg);
    // Corners passed by the sweep, in sweep order.
    float cornerAngle = std::atan2(hh, hw) * Mathf::Rad2Deg;
    const float corners[4] = {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle};
    float along[4];
    // Distance of each corner from the start, measured along the sweep. On a square, from the top
    // and clockwise, the top right corner at 45 gives (45 - 90) * -1 = 45 and the top left at 135
    // wraps from -45 to 315. A fill of 0.25 sweeps 90, so only the top right corner is added.
    for (int i = 0; i < 4; ++i) along[i] = Mathf::Repeat((corners[i] - startDeg) * dir, 360.0f);
    // Insertion sort by distance: the outline has to meet the corners in sweep order or it would
    // cross itself.
    int order[4] = {0, 1, 2, 3};
    for (int i = 1; i < 4; ++i)
        for (int j = i; j > 0 && along[order[j]] < along[order[j - 1]]; --j) std::swap(order[j], order[j - 1]);
    for (int k = 0; k < 4; ++k) {
        int i = order[k];
        if (along[i] > 0.0f && along[i] < sweep) {
            float rad = corners[i] * Mathf::Deg2Rad;
            points[n++] =
                Vector2{centre.x + (std::cos(rad) > 0.0f ? hw : -hw), centre.y + (std::sin(rad) > 0.0f ? hh : -hh)};
        }
    }
    points[n++] = edgePoint(startDeg + dir * sweep);

    Vector2 uvs[8];
    for (size_t i = 0; i < n; ++i) {
        // Each point takes the uv at its relative place in the rectangle, so the picture stays
        // still while the sweep moves.
        uvs[i] = Vector2{uv.x + (points[i].x - rect.x) / rect.width * uv.width,
                         uv.y + (points[i].y - rect.y) / rect.height * uv.height};
    }
    painter.Polygon(std::span<const Vector2>(points, n), std::span<const Vector2>(uvs, n), color,
                    sprite_.texture.get());
}

}  // namespace Engine
