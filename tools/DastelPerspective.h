#pragma once
// DastelPerspective: a one-point-perspective guide: both diagonals, the centre cross and two
// inset rectangles, at 11.3 % and 28.2 % of the frame (12 lines).

#include "tools/CompositionGrid.h"

namespace Olvesk {

class DastelPerspective final : public CompositionGrid {
public:
    // Where the asset menu offers this grid, and the name a new asset gets.
    static constexpr const char* kMenuEntry = "Olvesk/Pictarn/Grids/Dastel's Perspective";
    static constexpr const char* kDefaultFileName = "DastelPerspective";

    void DrawGUI(int left, int right, int top, int bottom, Engine::Color color) override;
};

}  // namespace Olvesk
