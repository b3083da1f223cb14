/*
 * Reads the window's pixel size and dpi from the current world's input state, or 0 without a
 * world.
 */
#include "engine/core/Screen.h"

#include "engine/core/World.h"

namespace Engine {

int Screen::Width() {
    World* w = World::Current();
    return w ? w->input.screenWidth : 0;
}

int Screen::Height() {
    World* w = World::Current();
    return w ? w->input.screenHeight : 0;
}

float Screen::Dpi() {
    World* w = World::Current();
    return w ? w->input.dpi : 0.0f;
}

}  // namespace Engine
