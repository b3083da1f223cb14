#pragma once
// RenderFrame: one view of the scene as plain data, what the front end (FrameBuilder) hands
// the GL back end: the camera's matrices and lighting, the shadow set-up, the draw items
// after culling, sorted and cut into batches, the particles as camera-facing quads, and the
// two 2D lists. Nothing here touches GL, so it is built and checked headless.
// The vectors keep their capacity from frame to frame (Clear() only empties them).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Mesh;
class Texture2D;
class DrawList2D;
enum class CameraClearFlags;

struct DrawItem {
    const Mesh* mesh;
    const Texture2D* texture;
    Matrix4x4 model;
    Color color;
    float depth;  // along the camera's forward axis
    bool lit;
    bool receiveShadows;
};

// A run of consecutive items drawn with one instanced call.
struct DrawBatch {
    uint32_t first;
    uint32_t count;
};

struct ParticleVertex {
    float x, y, z, u, v;
    uint32_t rgba;
};

struct FrameShadows {
    bool enabled = false;
    bool soft = false;      // filtered edges
    int mapSize = 0;        // texels per side
    float strength = 0.0f;  // 0..1
    Matrix4x4 lightViewProj = Matrix4x4::Identity();
    Matrix4x4 shadowMatrix = Matrix4x4::Identity();  // world -> shadow map (0..1)
};

// What the last frame cost. The front end's counts hold headless too; draw calls and
// triangles count what the GL back end submitted (0 without a GPU).
struct RenderStats {
    uint32_t drawCalls = 0;
    uint32_t batches = 0;    // instanced batches of the main view (opaque + transparent)
    uint32_t instances = 0;  // mesh instances drawn in the main view
    uint32_t triangles = 0;  // triangles submitted, shadow pass included
    uint32_t culled = 0;     // renderers outside the view frustum
    uint32_t shadowCasters = 0;
    uint32_t particles = 0;
    uint32_t uiCommands = 0;
};

struct RenderFrame {
    bool hasCamera = false;  // false: nothing looks at the scene, the view is black
    CameraClearFlags clearFlags{};
    Color background;
    Matrix4x4 viewProj = Matrix4x4::Identity();
    Vector3 lightDir = Vector3::Down();  // direction the light travels
    Color lightColor = Color::Black();   // intensity applied
    Color ambient = Color::Black();
    FrameShadows shadows;

    std::vector<DrawItem> opaque;       // by shader variant, shading, texture, mesh
    std::vector<DrawItem> transparent;  // back to front
    std::vector<DrawItem> casters;      // by mesh; not culled by the camera
    std::vector<DrawBatch> opaqueBatches, transparentBatches, casterBatches;
    std::vector<ParticleVertex> particles;  // six per quad
    const DrawList2D* ui = nullptr;
    const DrawList2D* gui = nullptr;

    uint32_t culled = 0;  // renderers outside the view frustum

    uint32_t ParticleQuads() const { return static_cast<uint32_t>(particles.size() / 6); }
    void Clear();
};

}  // namespace Engine
