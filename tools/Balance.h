#pragma once
// Balance: a centre cross, one vertical and one horizontal line (2 lines).

#include "tools/CompositionGrid.h"

namespace Olvesk {

class Balance final : public CompositionGrid {
public:
    // Where the asset menu offers this grid, and the name a new asset gets.
    static constexpr const char* kMenuEntry = "Olvesk/Pictarn/Grids/Balance";
    static constexpr const char* kDefaultFileName = "Balance";

    void DrawGUI(int left, int right, int top, int bottom, Engine::Color color) override;
};

}  // namespace Olvesk
