#pragma once
// CompositionGrid: a framing guide that the screenshot tool lays over the screen. Each kind
// is a stateless data asset that draws its lines into a frame (x = left..right,
// y = top..bottom, GUI pixels, y down) with the immediate GUI; call DrawGUI from an OnGUI
// pass. Lines are 3 pixels wide.
//
// All grids share one 1 x 1 white texture, made on first use and tinted per line. It is a
// static behind LineTex(); ResetStatics() drops it (it is made anew on the next line).

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Texture2D;
}

namespace Olvesk {

class CompositionGrid {
public:
    static constexpr float kLineWidth = 3.0f;

    virtual ~CompositionGrid() = default;

    virtual void DrawGUI(int left, int right, int top, int bottom, Engine::Color color) = 0;

    // One straight band `width` pixels wide from pointA toward pointB, on the side that the
    // line's +y maps to, in the GUI space in force. The GUI matrix and tint are restored.
    static void DrawLine(Engine::Vector2 pointA, Engine::Vector2 pointB, float width, Engine::Color color);

    static const std::shared_ptr<Engine::Texture2D>& LineTex() { return LineTexSlot(); }
    static void ResetStatics() { LineTexSlot().reset(); }

protected:
    CompositionGrid() = default;
    CompositionGrid(const CompositionGrid&) = default;
    CompositionGrid& operator=(const CompositionGrid&) = default;

    // Whole-pixel line at the grids' common width.
    static void Line(int ax, int ay, int bx, int by, Engine::Color color);

private:
    static std::shared_ptr<Engine::Texture2D>& LineTexSlot();
};

}  // namespace Olvesk
