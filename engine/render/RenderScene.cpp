/*
 * Holds the shared scene and both 2D lists as function-local statics, created on first use. Reset
 * empties the component lists and the particle registry but leaves the 2D lists untouched.
 */
#include "engine/render/RenderScene.h"

#include "engine/anim/ParticleRegistry.h"

namespace Engine {

namespace {
RenderScene& Instance() {
    static RenderScene scene;
    return scene;
}
}  // namespace

RenderScene& RenderScene::Get() { return Instance(); }

DrawList2D& RenderScene::UiDrawList() {
    static DrawList2D list;
    return list;
}
DrawList2D& RenderScene::GuiDrawList() {
    static DrawList2D list;
    return list;
}

void RenderScene::Reset() {
    RenderScene& s = Instance();
    s.cameras.clear();
    s.renderers.clear();
    s.lights.clear();
    ParticleRegistry::Reset();
}

}  // namespace Engine
