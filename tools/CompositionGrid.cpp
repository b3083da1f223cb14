#include "tools/CompositionGrid.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUI.h"

namespace Olvesk {

using Engine::Matrix4x4;
using Engine::Vector2;
using Engine::Vector3;

std::shared_ptr<Engine::Texture2D>& CompositionGrid::LineTexSlot() {
    static std::shared_ptr<Engine::Texture2D> tex;
    return tex;
}

void CompositionGrid::DrawLine(Vector2 pointA, Vector2 pointB, float width, Engine::Color color) {
    std::shared_ptr<Engine::Texture2D>& tex = LineTexSlot();
    if (!tex) {
        // A new texture starts clear; white lets the tint alone give the colour.
        tex = std::make_shared<Engine::Texture2D>(1, 1, Engine::TextureFormat::RGBA8);
        tex->SetPixel(0, 0, Engine::Color::White());
        tex->Apply();
    }

    const Matrix4x4 savedMatrix = Engine::GUI::Matrix();
    const Engine::Color savedColor = Engine::GUI::Color();
    Engine::GUI::SetColor(color);

    const Vector2 d = pointB - pointA;
    const float length = d.Magnitude();
    const float angle = Vector2::Angle(d, Vector2::Right()) * Engine::Mathf::Sign(d.y);
    const float rad = angle * Engine::Mathf::Deg2Rad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    Matrix4x4 rotation = Matrix4x4::Identity();
    rotation.Set(0, 0, c);
    rotation.Set(0, 1, -s);
    rotation.Set(1, 0, s);
    rotation.Set(1, 1, c);
    // The band is built in the GUI space in force, so an outer GUI scale or window offset
    // moves the whole line, not only its length.
    const Matrix4x4 line = Matrix4x4::Translate(Vector3{pointA.x, pointA.y, 0.0f}) * rotation *
                           Matrix4x4::Scale(Vector3{length, width, 1.0f});
    Engine::GUI::SetMatrix(savedMatrix * line);
    Engine::GUI::DrawTexture(Engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}, tex.get());

    Engine::GUI::SetMatrix(savedMatrix);
    Engine::GUI::SetColor(savedColor);
}

void CompositionGrid::Line(int ax, int ay, int bx, int by, Engine::Color color) {
    DrawLine(Vector2{static_cast<float>(ax), static_cast<float>(ay)},
             Vector2{static_cast<float>(bx), static_cast<float>(by)}, kLineWidth, color);
}

}  // namespace Olvesk
