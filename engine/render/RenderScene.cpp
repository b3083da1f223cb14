/*
 * Holds the one process-wide scene in a function-local static, built on first use; resetting
 * empties its lists.
 */
#include "engine/render/RenderScene.h"

namespace Engine {

namespace {
RenderScene& Instance() {
  static RenderScene scene;
  return scene;
}
}  // namespace

RenderScene& RenderScene::Get() { return Instance(); }

void RenderScene::Reset() {
  RenderScene& s = Instance();
  s.cameras.clear();
  s.renderers.clear();
  s.lights.clear();
}

}  // namespace Engine
