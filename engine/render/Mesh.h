#pragma once
// Mesh: triangle geometry built in code (see MeshBuilder for the primitives).
//
// Per vertex: position, normal, uv and an RGBA colour that multiplies the material colour
// (white by default; merged meshes use it to keep several colours in one draw).
// Ownership: shared by std::shared_ptr between renderers; share one Mesh between many
// objects so the renderer can instance them. GPU buffers live in the renderer's cache, keyed
// by Id() and refreshed when Version() changes (UploadChanged() bumps it).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    uint32_t rgba = 0xFFFFFFFFu;  // r in the lowest byte
};

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string meshName);

    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside

    // Recomputes Bounds() and marks the geometry changed; call after editing the arrays.
    void UploadChanged();
    const Bounds& GetBounds() const { return bounds_; }
    // True when indices are whole triangles and all point inside vertices.
    bool IsValid() const;

    uint64_t Id() const { return id_; }
    uint32_t Version() const { return version_; }
    size_t TriangleCount() const { return indices.size() / 3; }

private:
    uint64_t id_ = 0;
    uint32_t version_ = 1;
    Bounds bounds_{};
};

}  // namespace Engine
