/*
 * Resets the drawing state and counters for each pass, while the held button and label cache carry
 * over.
 */
#include "engine/ui/GuiState.h"

namespace Engine {

void GuiState::Begin(DrawList2D& target, int height, std::span<const PointerSample> frameSamples) {
    list = &target;
    list->Clear();
    screenHeight = height;
    matrix = Matrix4x4::Identity();
    color = Color::White();
    nextControl = 0;
    nextLabel = 0;
    samples.assign(frameSamples.begin(), frameSamples.end());
}

void GuiState::End() {
    for (const PointerSample& s : samples)
        if (s.phase == PointerPhase::Ended || s.phase == PointerPhase::Canceled) hotControl = 0;
    samples.clear();
}

GuiState::CachedLabel& GuiState::LabelSlot() {
    // Growing the vector may move the slots, so use a returned reference only until the next call.
    if (nextLabel >= labels.size()) labels.emplace_back();
    return labels[nextLabel++];
}

}  // namespace Engine
