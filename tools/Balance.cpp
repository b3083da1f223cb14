/*
 * Splits the frame at its integer midpoints, so a frame from 0 to 801 is crossed at 400.
 */
#include "tools/Balance.h"

namespace Olvesk {

void Balance::DrawGUI(int left, int right, int top, int bottom, Engine::Color color) {
    const int l = left, r = right, t = top, b = bottom;
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    Line(cx, t, cx, b, color);
    Line(l, cy, r, cy, color);
}

}  // namespace Olvesk
