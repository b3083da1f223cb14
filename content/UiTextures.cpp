/*
 * Paints small square textures in code, pixel by pixel. Apart from the vignette, each shape is a
 * signed distance function around the texture's centre, which FromDistance samples and turns into
 * white pixels with a soft alpha edge. BoxDistance supplies the straight-sided parts, and shapes
 * are joined by taking the smaller of their distances. Vignette runs its own loop because it needs
 * a red colour and a wide gradient.
 */
#include "content/UiTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace Trevane::Content {

namespace {

// Coverage of each pixel by a shape given as a signed distance in pixels (negative inside),
// with one pixel of soft edge.
std::shared_ptr<Engine::Texture2D> FromDistance(int size, const std::function<float(float, float)>& distance) {
    auto tex = std::make_shared<Engine::Texture2D>(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel samples each pixel at its centre, which keeps shapes symmetric: at
            // size 64, px runs from -31.5 to 31.5.
            const float px = static_cast<float>(x) + 0.5f - half;
            const float py = static_cast<float>(y) + 0.5f - half;
            // A distance of -0.5 or less gives alpha 1, 0 gives 0.5, and 0.5 or more gives 0.
            const float a = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
            tex->SetPixel(x, y, Engine::Color(1.0f, 1.0f, 1.0f, a));
        }
    tex->Apply();
    return tex;
}

// Signed distance to a box of half extents hx, hy. With both at 10, the point (13, 14) is 5
// outside its corner, and (4, 7) gives -3, the distance to the nearest side.
float BoxDistance(float px, float py, float hx, float hy) {
    const float dx = std::fabs(px) - hx;
    const float dy = std::fabs(py) - hy;
    const float ox = std::max(dx, 0.0f);
    const float oy = std::max(dy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f);
}

}  // namespace

std::shared_ptr<Engine::Texture2D> UiTextures::Disc(int size) {
    // The one-pixel margin leaves room for the soft edge inside the texture; without it the circle
    // would be cut flat at the borders.
    const float r = static_cast<float>(size) * 0.5f - 1.0f;
    return FromDistance(size, [r](float x, float y) { return std::sqrt(x * x + y * y) - r; });
}

std::shared_ptr<Engine::Texture2D> UiTextures::Ring(int size, float thickness) {
    const float r = static_cast<float>(size) * 0.5f - 1.0f;
    // Half the band's width. The outer edge stays at r, so a larger thickness grows inward: size
    // 64 and 0.18 give a band from about 25.4 to 31.
    const float w = r * thickness * 0.5f;
    return FromDistance(size, [r, w](float x, float y) { return std::fabs(std::sqrt(x * x + y * y) - (r - w)) - w; });
}

std::shared_ptr<Engine::Texture2D> UiTextures::Rounded(int size, float radius) {
    const float half = static_cast<float>(size) * 0.5f - 1.0f;
    // The box is shrunk by the corner radius and the distance then reduced by it, which rounds the
    // corners while the sides stay at half.
    const float corner = half * radius;
    return FromDistance(
        size, [half, corner](float x, float y) { return BoxDistance(x, y, half - corner, half - corner) - corner; });
}

std::shared_ptr<Engine::Texture2D> UiTextures::Crosshair(int size) {
    const float s = static_cast<float>(size);
    const float gap = s * 0.14f;
    const float len = s * 0.3f;
    // Half the bar's width; the floor keeps bars at least 3 pixels wide once size drops below
    // about 33.
    const float w = std::max(1.5f, s * 0.045f);
    return FromDistance(size, [gap, len, w, s](float x, float y) {
        float d = std::sqrt(x * x + y * y) - s * 0.035f;  // centre dot
        const float mid = gap + len * 0.5f;
        d = std::min(d, BoxDistance(x - mid, y, len * 0.5f, w));
        d = std::min(d, BoxDistance(x + mid, y, len * 0.5f, w));
        d = std::min(d, BoxDistance(x, y - mid, w, len * 0.5f));
        d = std::min(d, BoxDistance(x, y + mid, w, len * 0.5f));
        return d;
    });
}

std::shared_ptr<Engine::Texture2D> UiTextures::Marker(int size) {
    const float r = static_cast<float>(size) * 0.5f - 1.0f;
    return FromDistance(size, [r](float x, float y) {
        const float len = std::sqrt(x * x + y * y);
        return std::min(std::fabs(len - r * 0.8f) - r * 0.14f, len - r * 0.32f);
    });
}

std::shared_ptr<Engine::Texture2D> UiTextures::Vignette(int size) {
    auto tex = std::make_shared<Engine::Texture2D>(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            // Clear up to 0.55 of the half size and full from 1.15, so the middle of a side, near
            // 1, reaches about 0.56 after squaring and the corners reach 1.
            const float edge = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.55f) / 0.6f, 0.0f, 1.0f);
            tex->SetPixel(x, y, Engine::Color(0.85f, 0.05f, 0.05f, edge * edge));
        }
    tex->Apply();
    return tex;
}

}  // namespace Trevane::Content
