#pragma once
// GpuResourceCache: GL buffers for meshes and GL textures for Texture2D, keyed by the
// assets' ids (never reused) and refreshed when their version changes. Entries not used for
// a while are freed, which is how GPU copies of destroyed assets go away.
// Owned by the Renderer; needs the GL context current for every call.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Engine {

class Mesh;
class Texture2D;

struct GpuMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    uint32_t indexCount = 0;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
};

struct GpuTexture {
    unsigned texture = 0;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
    int width = 0, height = 0;
};

class GpuResourceCache {
public:
    GpuResourceCache() = default;
    ~GpuResourceCache();
    GpuResourceCache(const GpuResourceCache&) = delete;
    GpuResourceCache& operator=(const GpuResourceCache&) = delete;

    // The mesh's VAO (vertex attributes 0..3 bound; instance attributes are the caller's).
    const GpuMesh* Get(const Mesh& mesh, uint64_t frame);
    // GL texture name for the texture (uploading when changed); 0 for null.
    unsigned Get(const Texture2D* texture, uint64_t frame);
    // Frees entries unused for more than `maxAge` frames.
    void Collect(uint64_t frame, uint64_t maxAge);
    void Release();

    size_t MeshCount() const { return meshes_.size(); }
    size_t TextureCount() const { return textures_.size(); }

private:
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
};

}  // namespace Engine
