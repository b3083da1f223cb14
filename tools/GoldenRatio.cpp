/*
 * Rounds 0.618 of the width and height once and measures it from opposite edges, which keeps the
 * pairs symmetric: width 800 gives lines at 494 and 306.
 */
#include "tools/GoldenRatio.h"

#include "engine/math/Mathf.h"

namespace Olvesk {

void GoldenRatio::DrawGUI(int left, int right, int top, int bottom, Engine::Color color) {
    const int l = left, r = right, t = top, b = bottom;
    const int a = Engine::Mathf::RoundToInt(static_cast<float>(r - l) * 0.618f);
    const int c = Engine::Mathf::RoundToInt(static_cast<float>(b - t) * 0.618f);
    Line(l + a, t, l + a, b, color);
    Line(r - a, t, r - a, b, color);
    Line(l, t + c, r, t + c, color);
    Line(l, b - c, r, b - c, color);
}

}  // namespace Olvesk
