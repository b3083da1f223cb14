#pragma once
// Thirds: rule-of-thirds guide, two vertical and two horizontal lines (4 lines). Thirds are
// whole pixels, rounded toward zero.

#include "tools/CompositionGrid.h"

namespace Olvesk {

class Thirds final : public CompositionGrid {
public:
    // Where the asset menu offers this grid, and the name a new asset gets.
    static constexpr const char* kMenuEntry = "Olvesk/Pictarn/Grids/Thirds";
    static constexpr const char* kDefaultFileName = "Thirds";

    void DrawGUI(int left, int right, int top, int bottom, Engine::Color color) override;
};

}  // namespace Olvesk
