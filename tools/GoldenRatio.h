#pragma once
// GoldenRatio: golden-ratio guide: lines 0.618 of the frame in from each edge (4 lines).

#include "tools/CompositionGrid.h"

namespace Olvesk {

class GoldenRatio final : public CompositionGrid {
public:
    // Where the asset menu offers this grid, and the name a new asset gets.
    static constexpr const char* kMenuEntry = "Olvesk/Pictarn/Grids/Golden Ratio";
    static constexpr const char* kDefaultFileName = "GoldenRatio";

    void DrawGUI(int left, int right, int top, int bottom, Engine::Color color) override;
};

}  // namespace Olvesk
