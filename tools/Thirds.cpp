/*
 * Splits the given rectangle into nine cells with four lines.
 */
#include "tools/Thirds.h"

namespace Olvesk {

void Thirds::DrawGUI(int left, int right, int top, int bottom, Engine::Color color) {
    const int l = left, r = right, t = top, b = bottom;
    // From l = 0, r = 100 puts lines at 33 and 66.
    const int w = (r - l) / 3, h = (b - t) / 3;
    Line(l + w, t, l + w, b, color);
    Line(l + 2 * w, t, l + 2 * w, b, color);
    Line(l, t + h, r, t + h, color);
    Line(l, t + 2 * h, r, t + 2 * h, color);
}

}  // namespace Olvesk
