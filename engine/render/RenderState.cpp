/*
 * Creates the one shared state object on first use.
 */
#include "engine/render/RenderState.h"

namespace Engine {

RenderState& RenderState::Get() {
    static RenderState state;
    return state;
}

}  // namespace Engine
