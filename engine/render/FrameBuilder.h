#pragma once
// FrameBuilder: the renderer's front end. Reads the live cameras' main view, mesh renderers,
// lights and particle systems and fills a RenderFrame: shadow set-up, frustum culling,
// batching, transparent order, particle quads, the UI lists. Needs no GPU, so headless runs
// and tests build the same frame the window draws.
#include <array>
#include <vector>

#include "engine/math/Plane.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class Camera;
class ParticleSystem;

class FrameBuilder {
 public:
  // Fills frame for camera (null: an empty, black view) as it will be drawn with the
  // current graphics settings.
  void Build(const Camera* camera, RenderFrame& frame);

 private:
  void PrepareShadows(const Camera& camera, RenderFrame& frame);
  void Collect(const Camera& camera, RenderFrame& frame);
  void BuildParticles(const Camera& camera, RenderFrame& frame);
};

}  // namespace Engine
