#pragma once
// Where the screenshot tool's window stands on the screen; Explicit uses its `position`.

namespace Olvesk {

enum class GUIPositions { LeftTop = 0, RightTop = 1, RightBottom = 2, LeftBottom = 3, Explicit = 4 };

}  // namespace Olvesk
