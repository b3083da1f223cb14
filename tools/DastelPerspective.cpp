/*
 * Scales two pairs of insets from the frame size and draws the fixed lines before the rectangles.
 */
#include "tools/DastelPerspective.h"

#include "engine/math/Mathf.h"

namespace Olvesk {

void DastelPerspective::DrawGUI(int left, int right, int top, int bottom, Engine::Color color) {
    const int l = left, r = right, t = top, b = bottom;
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    const float width = static_cast<float>(r - l), height = static_cast<float>(b - t);
    // Horizontal insets follow the width and vertical ones the height, so both rectangles keep
    // roughly the frame's proportions. At 800 x 600 the outer insets are 90 and 68 and the inner
    // ones 226 and 169.
    const int p = Engine::Mathf::RoundToInt(width * 0.113f), q = Engine::Mathf::RoundToInt(height * 0.113f);
    const int P = Engine::Mathf::RoundToInt(width * 0.282f), Q = Engine::Mathf::RoundToInt(height * 0.282f);
    Line(l, t, r, b, color);
    Line(l, b, r, t, color);
    Line(cx, t, cx, b, color);
    Line(l, cy, r, cy, color);
    // Inset rectangles, edge by edge clockwise from the top-left corner.
    for (int inset = 0; inset < 2; ++inset) {
        const int x = inset == 0 ? p : P, y = inset == 0 ? q : Q;
        Line(l + x, t + y, r - x, t + y, color);
        Line(r - x, t + y, r - x, b - y, color);
        Line(r - x, b - y, l + x, b - y, color);
        Line(l + x, b - y, l + x, t + y, color);
    }
}

}  // namespace Olvesk
