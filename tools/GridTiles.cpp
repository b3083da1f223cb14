/*
 * Steps by a whole tile size from the left and top: width 803 gives lines at 200, 400 and 600.
 */
#include "tools/GridTiles.h"

namespace Olvesk {

void GridTiles::DrawGUI(int left, int right, int top, int bottom, Engine::Color color) {
    const int l = left, r = right, t = top, b = bottom;
    const int w = (r - l) / 4, h = (b - t) / 4;
    for (int k = 1; k <= 3; ++k) Line(l + k * w, t, l + k * w, b, color);
    for (int k = 1; k <= 3; ++k) Line(l, t + k * h, r, t + k * h, color);
}

}  // namespace Olvesk
