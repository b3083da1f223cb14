/*
 * Gives each mesh a unique id and keeps its bounds and version in step with edited arrays.
 */
#include "engine/render/Mesh.h"

namespace Engine {

namespace {
uint64_t NextMeshId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}
Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(NextMeshId()) {}

void Mesh::UploadChanged() {
    if (vertices.empty()) {
        bounds_ = Bounds{};
    } else {
        // Starting from a real vertex keeps the origin out of the bounds when the mesh lies away
        // from it.
        Vector3 mn = vertices[0].position, mx = vertices[0].position;
        for (const MeshVertex& v : vertices) {
            mn = Vector3::Min(mn, v.position);
            mx = Vector3::Max(mx, v.position);
        }
        bounds_ = Bounds::FromMinMax(mn, mx);
    }
    ++version_;
}

// An empty index list passes.
bool Mesh::IsValid() const {
    if (indices.size() % 3 != 0) return false;
    for (uint32_t i : indices) {
        if (i >= vertices.size()) return false;
    }
    return true;
}

}  // namespace Engine
