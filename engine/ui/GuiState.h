#pragma once
// GuiState: what the immediate GUI remembers between its calls: the transform matrix and
// tint colour in force, the pointer samples of this pass, which button is held down, and
// the cached layouts of the labels drawn last pass (matched by call order, so a label that
// shows the same text each frame is shaped once).
//
// Ownership: one per UISystem. Reset at BeginGUI; drawing goes to the list given there.
#include <string>
#include <vector>

#include "engine/core/PointerSample.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class GuiState {
public:
    struct CachedLabel {
        std::string text;
        float width = -1.0f;
        float height = -1.0f;
        float fontSize = 0.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        int pixelSize = 0;
        uint32_t atlasGeneration = 0;
        RichText::Result rich;
        TextLayout layout;
    };

    // Starts a pass drawing into list, on a screen of the given height (for the y flip).
    void Begin(DrawList2D& list, int screenHeight, std::span<const PointerSample> samples);
    // Ends the pass: a finger lifted this pass lets go of the held button.
    void End();

    DrawList2D* list = nullptr;
    int screenHeight = 0;
    Matrix4x4 matrix = Matrix4x4::Identity();
    Color color = Color::White();
    int hotControl = 0;                  // id of the button held down, 0 = none
    int nextControl = 0;                 // control ids by call order within a pass
    size_t nextLabel = 0;                // label cache slot by call order
    std::vector<PointerSample> samples;  // this pass's pointer samples
    std::vector<CachedLabel> labels;

    CachedLabel& LabelSlot();
};

}  // namespace Engine
