/*
 * Copies meshes and textures to GL the first time they are asked for, then hands back the same GL
 * objects until the asset's version moves on. Both Get calls stamp the entry with the caller's
 * frame number, and Collect measures age from that stamp, so the two must be fed the same frame
 * counter. Release drops everything at once.
 */
#include "engine/render/GpuResourceCache.h"

#include <cstddef>

#include "engine/render/GlApi.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace Engine {

using namespace gl;

GpuResourceCache::~GpuResourceCache() { Release(); }

// The returned pointer stays good while other meshes are added, since unordered_map does not move
// its elements, but dies when Collect or Release erases the entry.
const GpuMesh* GpuResourceCache::Get(const Mesh& mesh, uint64_t frame) {
    GpuMesh& g = meshes_[mesh.Id()];
    g.lastUsed = frame;
    if (g.version == mesh.Version() && g.vao) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, rgba)));
    } else {
        // The VAO remembers the attribute pointers and the index buffer, so binding it restores
        // both. The GL_ARRAY_BUFFER binding is not part of a VAO and must be set again before the
        // vertex upload.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    // A broken index list would read outside the vertex buffer: draw nothing instead.
    const bool valid = mesh.IsValid();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(valid ? mesh.indices.size() * sizeof(uint32_t) : 0),
                 valid ? mesh.indices.data() : nullptr, GL_STATIC_DRAW);
    g.indexCount = valid ? static_cast<uint32_t>(mesh.indices.size()) : 0;
    // Stored for a broken mesh too: it keeps zero indices and is not checked again until its
    // version changes.
    g.version = mesh.Version();
    // Unbinding keeps a later index buffer bind from being recorded in this mesh's VAO.
    glBindVertexArray(0);
    return &g;
}

// An upload leaves the texture bound to the active unit while a cache hit binds nothing, so
// callers must bind the returned name themselves.
unsigned GpuResourceCache::Get(const Texture2D* texture, uint64_t frame) {
    if (!texture) return 0;
    GpuTexture& g = textures_[texture->Id()];
    g.lastUsed = frame;
    if (g.texture && g.version == texture->Version()) return g.texture;
    if (!g.texture) glGenTextures(1, &g.texture);
    glBindTexture(GL_TEXTURE_2D, g.texture);
    GLint internal = GL_RGBA8;
    GLenum format = GL_RGBA;
    switch (texture->Format()) {
        case TextureFormat::RGBA8:
            internal = GL_RGBA8;
            format = GL_RGBA;
            break;
        case TextureFormat::RGB8:
            internal = GL_RGB8;
            format = GL_RGB;
            break;
        case TextureFormat::R8:
            internal = GL_R8;
            format = GL_RED;
            break;
    }
    // Rows are tightly packed. An RGB8 row of 3 pixels is 9 bytes, but GL's default alignment of 4
    // would step 12 and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Same size means the storage can be refilled in place. A new entry has version 0 and no
    // storage yet, so it must go through glTexImage2D.
    if (g.width == texture->Width() && g.height == texture->Height() && g.version != 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->Width(), texture->Height(), format, GL_UNSIGNED_BYTE,
                        texture->Pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, internal, texture->Width(), texture->Height(), 0, format, GL_UNSIGNED_BYTE,
                     texture->Pixels().data());
    }
    const GLint filter = texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.width = texture->Width();
    g.height = texture->Height();
    g.version = texture->Version();
    return g.texture;
}

void GpuResourceCache::Collect(uint64_t frame, uint64_t maxAge) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // With maxAge 60, an entry last used in frame 100 survives frame 160 and goes in 161. The
        // subtraction is unsigned, so frame must not be behind the stamp.
        if (frame - it->second.lastUsed > maxAge) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame - it->second.lastUsed > maxAge) {
            glDeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuResourceCache::Release() {
    if (!glDeleteBuffers) return;  // never had a context
    for (auto& [id, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [id, g] : textures_) glDeleteTextures(1, &g.texture);
    // Emptying the maps makes a second call harmless, such as the destructor's after an explicit
    // Release.
    meshes_.clear();
    textures_.clear();
}

}  // namespace Engine
