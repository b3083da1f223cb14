#pragma once
// FrameBuilder: the renderer's front end. Reads the live cameras' main view, mesh renderers,
// lights and particle systems and fills a RenderFrame: shadow set-up, frustum culling,
// batching, transparent order, particle quads, the UI lists. Needs no GPU, so headless runs
// and tests build the same frame the window draws.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class Camera;
class ParticleSystem;

// Opaque batches go nearest first (early depth rejection spares the fill of what they hide);
// the shadow map covers only what the camera sees of the shadow-receiving scene within the
// shadow distance, so its texels go where they show.
class FrameBuilder {
public:
    // Fills frame for camera (null: an empty, black view) as it will be drawn with the
    // current graphics settings.
    void Build(const Camera* camera, RenderFrame& frame);

private:
    struct Candidate {
        DrawItem item;
        Bounds bounds;  // world space
        bool castShadows;
    };
    void Collect(const Camera& camera, RenderFrame& frame);
    // Light matrices fitted to the visible receivers inside the view slice.
    bool FitShadows(const Camera& camera, RenderFrame& frame);
    void SortAndBatch(RenderFrame& frame);
    void BuildParticles(const Camera& camera, RenderFrame& frame);

    std::vector<Candidate> candidates_;  // per-frame scratch; capacity kept
    struct DepthKey {
        float depth;
        uint32_t index;
    };
    std::vector<DepthKey> transparentOrder_;    // per-frame scratch; capacity kept
    std::vector<DrawItem> transparentScratch_;  // per-frame scratch; capacity kept
    bool receiversFound_ = false;
    Bounds receivers_{};  // visible shadow receivers this frame, world space
};

}  // namespace Engine
