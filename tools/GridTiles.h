#pragma once
// GridTiles: a four-by-four tile grid (6 lines). Tiles are whole pixels rounded toward zero,
// so any remainder widens the last row and column.

#include "tools/CompositionGrid.h"

namespace Olvesk {

class GridTiles final : public CompositionGrid {
public:
    // Where the asset menu offers this grid, and the name a new asset gets.
    static constexpr const char* kMenuEntry = "Olvesk/Pictarn/Grids/Grid";
    static constexpr const char* kDefaultFileName = "Grid";

    void DrawGUI(int left, int right, int top, int bottom, Engine::Color color) override;
};

}  // namespace Olvesk
