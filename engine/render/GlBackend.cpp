/*
 * Draws finished frames with OpenGL. Init builds the programs and buffers, and Release gives the
 * buffers, targets and queries back; both need a current context. DrawView uploads the instance
 * data once, then renders the shadow map, opaque batches, transparent batches and particles into
 * the given target. DrawList adds 2D lists to whatever framebuffer is bound, and Composite
 * stretches the scene target over the window. BeginTiming and EndTiming bracket GPU work with a
 * query from a ring, whose results reach FrameTimingManager later, mostly through PollTimings. GL
 * state carries over between these calls, so each sets what it needs and restores depth writes.
 */
#include "engine/render/GlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/FrameTimingManager.h"
#include "engine/render/GlApi.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderSources.h"

namespace Engine {

using namespace gl;

namespace {
// Gives a stride of 80 bytes. UploadInstances writes this layout and DrawBatches describes it to
// GL, so both must change with it.
constexpr size_t kFloatsPerInstance = 20;  // mat4 + colour
constexpr uint64_t kCacheMaxAge = 300;     // frames an unused GPU copy survives
}  // namespace

// Objects held as plain GL names are deleted in Release, not here, because that needs a current
// context.
GlBackend::~GlBackend() = default;

bool GlBackend::Init(bool gles) {
    gles_ = gles;
    const GLubyte* name = glGetString(GL_RENDERER);
    deviceName_ = name ? reinterpret_cast<const char*>(name) : "unknown";
    // The index is a bit set: 1 for shadows, 2 for a texture. DrawBatches computes the same index,
    // so the order of these strings must match it.
    static const char* const kVariantDefines[4] = {"", "#define SHADOWS\n", "#define TEXTURED\n",
                                                   "#define SHADOWS\n#define TEXTURED\n"};
    bool ok = true;
    for (int v = 0; v < 4 && ok; ++v) {
        MeshVariant& mv = meshVariants_[v];
        ok = mv.program.Build("mesh", ShaderSources::kMeshVertex, ShaderSources::kMeshFragment, gles_,
                              kVariantDefines[v]);
        if (!ok) break;
        mv.viewProj = mv.program.Uniform("uViewProj");
        mv.shadowMatrix = mv.program.Uniform("uShadowMatrix");
        mv.texture = mv.program.Uniform("uTexture");
        mv.shadowMap = mv.program.Uniform("uShadowMap");
        mv.lit = mv.program.Uniform("uLit");
        mv.lightDir = mv.program.Uniform("uLightDir");
        mv.lightColor = mv.program.Uniform("uLightColor");
        mv.ambient = mv.program.Uniform("uAmbient");
        mv.shadowStrength = mv.program.Uniform("uShadowStrength");
    }
    if (!ok || !shadowProgram_.Build("shadow", ShaderSources::kShadowVertex, ShaderSources::kShadowFragment, gles_) ||
        !particleProgram_.Build("particle", ShaderSources::kParticleVertex, ShaderSources::kParticleFragment, gles_) ||
        !uiProgram_.Build("ui", ShaderSources::kUiVertex, ShaderSources::kUiFragment, gles_) ||
        !stretchProgram_.Build("stretch", ShaderSources::kStretchVertex, ShaderSources::kStretchFragment, gles_)) {
        Log::Error("Renderer: shaders failed, drawing nothing");
        return false;
    }
    shadowViewProj_ = shadowProgram_.Uniform("uViewProj");
    particleViewProj_ = particleProgram_.Uniform("uViewProj");
    uiTargetSize_ = uiProgram_.Uniform("uTargetSize");
    uiScale_ = uiProgram_.Uniform("uScale");
    uiTexture_ = uiProgram_.Uniform("uTexture");
    uiAlphaTexture_ = uiProgram_.Uniform("uAlphaTexture");
    stretchTexture_ = stretchProgram_.Uniform("uTexture");

    // Bound for 2D commands without a texture, so they can go through the same program as textured
    // ones. All four bytes are equal, so byte order does not matter.
    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // The default minification filter expects mipmaps; with only level 0 present the texture would
    // count as incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleBuffer_);
    // The vertex array remembers each attribute's layout and the buffer bound when its pointer was
    // set, so DrawParticles only has to bind it again.
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const GLsizei ps = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, rgba)));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVertexBuffer_);
    glGenBuffers(1, &uiIndexBuffer_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    // The index buffer binding is stored in the bound vertex array, so this must follow the bind
    // of uiVao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndexBuffer_);
    const GLsizei us = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(Vertex2D, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(Vertex2D, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, us, reinterpret_cast<void*>(offsetof(Vertex2D, rgba)));
    glBindVertexArray(0);

    if (HasTimerQueries()) {
        for (PendingQuery& q : queries_) glGenQueries(1, &q.query);
    }
    Log::Info("Renderer: " + deviceName_ + (gles_ ? " (OpenGL ES)" : " (OpenGL)"));
    ready_ = true;
    return true;
}

void GlBackend::Release() {
    // Clearing ready_ makes a second call return at once, so no name is deleted twice.
    if (!ready_) return;
    ready_ = false;
    cache_.Release();
    sceneTarget_.Release();
    shadowTarget_.Release();
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &uiVertexBuffer_);
    glDeleteBuffers(1, &uiIndexBuffer_);
    glDeleteVertexArrays(1, &uiVao_);
    for (PendingQuery& q : queries_) {
        if (q.query) glDeleteQueries(1, &q.query);
    }
}

bool GlBackend::HasGpuTimers() const { return HasTimerQueries(); }

int GlBackend::MaxTargetSize() const {
    // Stays 0 if the driver writes no value.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    return static_cast<int>(maxSize);
}

void GlBackend::CollectUnused(uint64_t frameIndex) {
    // Expired copies are looked for only at frame indices divisible by 60, so one can outlive the
    // age limit by up to 59 frames.
    if (frameIndex % 60 == 0) cache_.Collect(frameIndex, kCacheMaxAge);
}

// ---- 3D view ----

void GlBackend::DrawView(const RenderFrame& frame, const Target& target, uint64_t frameIndex, RenderStats& stats) {
    // The target is bound at one of two points: at once for an empty view, otherwise only after
    // the shadow pass, which binds a framebuffer of its own.
    auto bindTarget = [&target] {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
    };
    // The scissor test limits glClear too, so one left on would leave part of the target
    // uncleared.
    glDisable(GL_SCISSOR_TEST);
    if (!frame.hasCamera) {
        // Nothing looks at the scene: an empty black picture.
        bindTarget();
        // glClear leaves the depth buffer untouched while depth writes are off.
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const FrameShadows& shadows = frame.shadows;
    // When Ensure returns false the view is still drawn, only without shadows: strength 0, an
    // identity matrix and no shadow texture.
    const bool withShadows =
        shadows.enabled && shadowTarget_.Ensure(shadows.mapSize, shadows.mapSize, RenderTarget::Kind::ShadowDepth);
    // Must come before the first DrawBatches call, since the shadow, opaque and transparent passes
    // all read this one buffer.
    UploadInstances(frame);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    if (withShadows) {
        shadowTarget_.Bind();
        glClear(GL_DEPTH_BUFFER_BIT);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the casters' depths a little away from the light, so that lit surfaces do not
        // shadow themselves through rounding. The first value scales with the slope of the
        // surface, the second is a constant offset.
        glPolygonOffset(2.0f, 4.0f);
        shadowProgram_.Use();
        glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, shadows.lightViewProj.Data());
        // Casters lie behind both other lists in the instance buffer: with 100 opaque and 20
        // transparent items the first caster is instance 120.
        DrawBatches(frame.casters, frame.casterBatches, frame.opaque.size() + frame.transparent.size(), true,
                    frameIndex, stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // Has to be undone before the target is cleared, because glClear obeys the colour mask as
        // well.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    bindTarget();
    const Color bg = frame.background;
    // Flags other than these two clear nothing, so the target keeps its former colour and depth.
    if (frame.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (frame.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Gathered here once; UseVariant copies the values into each shader variant that the view
    // really uses.
    view_.viewProj = frame.viewProj;
    view_.shadowMatrix = withShadows ? shadows.shadowMatrix : Matrix4x4::Identity();
    view_.ambient[0] = frame.ambient.r;
    view_.ambient[1] = frame.ambient.g;
    view_.ambient[2] = frame.ambient.b;
    view_.lightDir[0] = frame.lightDir.x;
    view_.lightDir[1] = frame.lightDir.y;
    view_.lightDir[2] = frame.lightDir.z;
    view_.lightColor[0] = frame.lightColor.r;
    view_.lightColor[1] = frame.lightColor.g;
    view_.lightColor[2] = frame.lightColor.b;
    view_.shadowStrength = withShadows ? shadows.strength : 0.0f;
    // Uniforms belong to a program and keep their values between frames. Clearing the bits makes
    // each variant load view_ again at its first use; without this it would draw with the previous
    // view's camera.
    variantsReady_ = 0;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, withShadows ? shadowTarget_.Texture() : 0);
    if (withShadows) {
        // Filtering is a property of the texture, so it is set again for each view and follows a
        // change of the soft setting.
        const GLint filter = shadows.soft ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    // DrawBatches binds mesh textures to the active unit; left at unit 1 they would replace the
    // shadow map.
    glActiveTexture(GL_TEXTURE0);

    // Opaque first (batched), then transparent back to front over them without depth writes.
    DrawBatches(frame.opaque, frame.opaqueBatches, 0, false, frameIndex, stats);
    if (!frame.transparent.empty()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
        // 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawBatches(frame.transparent, frame.transparentBatches, frame.opaque.size(), false, frameIndex, stats);
    }
    DrawParticles(frame, stats);
    // Restored even without transparent items, since DrawParticles also turns depth writes off and
    // blending on.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Binds the program on each call but sends the view's uniforms only on the first one since
// DrawView cleared variantsReady_. The uLit value is left to DrawBatches, as it can change from
// batch to batch.
void GlBackend::UseVariant(int variant) {
    MeshVariant& mv = meshVariants_[variant];
    mv.program.Use();
    const unsigned bit = 1u << variant;
    if (variantsReady_ & bit) return;
    variantsReady_ |= bit;
    glUniformMatrix4fv(mv.viewProj, 1, GL_FALSE, view_.viewProj.Data());
    glUniformMatrix4fv(mv.shadowMatrix, 1, GL_FALSE, view_.shadowMatrix.Data());
    // Texture units, not texture names: 0 holds the mesh texture and 1 the shadow map, as bound in
    // DrawView.
    glUniform1i(mv.texture, 0);
    glUniform1i(mv.shadowMap, 1);
    glUniform3f(mv.ambient, view_.ambient[0], view_.ambient[1], view_.ambient[2]);
    glUniform3f(mv.lightDir, view_.lightDir[0], view_.lightDir[1], view_.lightDir[2]);
    glUniform3f(mv.lightColor, view_.lightColor[0], view_.lightColor[1], view_.lightColor[2]);
    glUniform1f(mv.shadowStrength, view_.shadowStrength);
}

// Packs the three lists into one buffer in the order opaque, transparent, casters. The instance
// bases that DrawView passes on rely on exactly this order.
void GlBackend::UploadInstances(const RenderFrame& frame) {
    instanceData_.clear();
    auto append = [this](const std::vector<DrawItem>& items) {
        for (const DrawItem& it : items) {
            instanceData_.insert(instanceData_.end(), it.model.m, it.model.m + 16);
            instanceData_.push_back(it.color.r);
            instanceData_.push_back(it.color.g);
            instanceData_.push_back(it.color.b);
            instanceData_.push_back(it.color.a);
        }
    };
    append(frame.opaque);
    append(frame.transparent);
    append(frame.casters);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Respecifying the whole buffer lets the driver hand out new storage instead of waiting for
    // draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                 instanceData_.empty() ? nullptr : instanceData_.data(), GL_STREAM_DRAW);
}

void GlBackend::DrawBatches(const std::vector<DrawItem>& items, const std::vector<DrawBatch>& batches,
                            size_t instanceBase, bool shadowPass, uint64_t frameIndex, RenderStats& stats) {
    // Remembers what is bound, to skip repeated state changes; -1 matches no real value, so the
    // first batch sets everything. The first item of a batch stands for all of it, so its items
    // must share mesh, texture, lighting and shadow flags.
    int currentVariant = -1, currentLit = -1;
    const Texture2D* currentTexture = nullptr;
    for (const DrawBatch& batch : batches) {
        const DrawItem& first = items[batch.first];
        const GpuMesh* gm = cache_.Get(*first.mesh, frameIndex);
        // An empty mesh is skipped before any state changes and does not count as a draw call.
        if (gm->indexCount == 0) continue;
        if (!shadowPass) {
            // An item that receives shadows and has a texture gives 1 | 2 = 3, the variant built
            // with both defines.
            const int variant = (first.receiveShadows ? 1 : 0) | (first.texture ? 2 : 0);
            if (variant != currentVariant) {
                UseVariant(variant);
                currentVariant = variant;
                // The uLit uniform belongs to the program, so the value sent to the previous
                // variant says nothing about this one.
                currentLit = -1;
                currentTexture = nullptr;
            }
            const int lit = first.lit ? 1 : 0;
            if (lit != currentLit) glUniform1i(meshVariants_[variant].lit, currentLit = lit);
            if (first.texture && first.texture != currentTexture) {
                glBindTexture(GL_TEXTURE_2D, cache_.Get(first.texture, frameIndex));
                currentTexture = first.texture;
            }
        }
        glBindVertexArray(gm->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const size_t stride = kFloatsPerInstance * sizeof(float);
        // OpenGL ES 3.0 and 3.3 core cannot start an instanced draw at a chosen instance, so the
        // attribute pointers are moved instead: base 120 and first 5 give byte 125 * 80 = 10000.
        const size_t base = (instanceBase + batch.first) * stride;
        // Attributes 4 to 7 take the matrix four floats at a time and 8 takes the colour. The
        // pointers are stored in the mesh's own vertex array, so they are set again for each
        // batch.
        for (GLuint a = 0; a < 5; ++a) {
            glEnableVertexAttribArray(4 + a);
            glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                                  reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
            // Divisor 1 steps the attribute once per instance; with 0 it would step per vertex.
            glVertexAttribDivisor(4 + a, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(gm->indexCount), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++stats.drawCalls;
        // A mesh of 36 indices drawn 10 times adds 120 triangles. Shadow passes count too, so a
        // caster that is also visible is counted twice.
        stats.triangles += static_cast<uint32_t>(gm->indexCount / 3 * batch.count);
    }
    glBindVertexArray(0);
}

void GlBackend::DrawParticles(const RenderFrame& frame, RenderStats& stats) {
    if (frame.particles.empty()) return;
    // Set again here because DrawView skips its own blend set-up when there are no transparent
    // items.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Particles show from both sides. Culling is switched back on below, while depth writes and
    // blending are left for DrawView to restore.
    glDisable(GL_CULL_FACE);
    particleProgram_.Use();
    glUniformMatrix4fv(particleViewProj_, 1, GL_FALSE, frame.viewProj.Data());
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.particles.size() * sizeof(ParticleVertex)),
                 frame.particles.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.particles.size()));
    ++stats.drawCalls;
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

// ---- 2D lists, composite ----

void GlBackend::DrawList(const DrawList2D& list, int targetWidth, int targetHeight, float scale, uint64_t frameIndex,
                         RenderStats& stats) {
    // Draws into the framebuffer and viewport the caller has bound; the target size passed in only
    // feeds the shader and the clipping.
    if (list.commands.empty() || list.vertices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    uiProgram_.Use();
    glUniform2f(uiTargetSize_, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
    glUniform1f(uiScale_, scale);
    glUniform1i(uiTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    // Bound before the index buffer below, whose binding would otherwise go into another vertex
    // array.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    int alphaMode = -1;
    for (const DrawCmd2D& cmd : list.commands) {
        // The offset is widened before the addition so that the sum does not wrap at 32 bits where
        // size_t is wider. In a list of 100 indices, offset 90 with count 12 ends at 102 and is
        // skipped.
        if (cmd.indexCount == 0 || static_cast<size_t>(cmd.indexOffset) + cmd.indexCount > list.indices.size())
            continue;
        // Clip rectangle in target pixels, intersected with the target.
        const float x0 = std::max(0.0f, cmd.clip.XMin() * scale), y0 = std::max(0.0f, cmd.clip.YMin() * scale);
        const float x1 = std::min(static_cast<float>(targetWidth), cmd.clip.XMax() * scale);
        const float y1 = std::min(static_cast<float>(targetHeight), cmd.clip.YMax() * scale);
        // Drops commands clipped away entirely and keeps negative sizes from glScissor, which
        // rejects them.
        if (x1 <= x0 || y1 <= y0) continue;
        // Rounds outwards so that partly covered pixels stay: x0 = 10.4 and x1 = 20.2 start at 10
        // with width ceil(10.2) = 11, which includes pixel 20.
        glScissor(static_cast<GLint>(std::floor(x0)), static_cast<GLint>(std::floor(y0)),
                  static_cast<GLsizei>(std::ceil(x1 - std::floor(x0))),
                  static_cast<GLsizei>(std::ceil(y1 - std::floor(y0))));
        const unsigned tex = cmd.texture ? cache_.Get(cmd.texture, frameIndex) : whiteTexture_;
        glBindTexture(GL_TEXTURE_2D, tex);
        const int mode = cmd.alphaTexture ? 1 : 0;
        // The assignment inside the call records the new mode, so the uniform is sent only when it
        // changes.
        if (mode != alphaMode) glUniform1i(uiAlphaTexture_, alphaMode = mode);
        // With an index buffer bound, the last argument is a byte offset: index 30 starts at byte
        // 120.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(cmd.indexOffset) * sizeof(uint32_t)));
        ++stats.drawCalls;
        ++stats.uiCommands;
    }
    glBindVertexArray(0);
    // Left on, the last command's rectangle would also limit later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlBackend::Composite(int windowWidth, int windowHeight, bool smooth) {
    // Framebuffer 0 is the window's own.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_SCISSOR_TEST);
    // Without a scene target there is nothing to stretch, so the window goes black instead of
    // keeping undefined contents.
    if (!sceneTarget_.Framebuffer()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // Every window pixel is written: no clear needed.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    stretchProgram_.Use();
    glUniform1i(stretchTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTarget_.Texture());
    // Set on each call, because the filter stays with the texture and smooth may have changed
    // since.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(uiVao_);  // any vertex array: the triangle comes from gl_VertexID
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// The buffer must hold width * height * 4 bytes. Rows arrive bottom first, as GL counts them.
void GlBackend::ReadPixels(unsigned framebuffer, int width, int height, uint8_t* rgba) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // This attachment exists only on framebuffer objects, so framebuffer must not be 0.
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Resets the draw binding as well as the read binding, so a caller that goes on drawing
    // elsewhere must bind its target again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ---- timings ----

void GlBackend::BeginTiming() {
    if (!HasTimerQueries()) return;
    PendingQuery& q = queries_[querySlot_];
    if (q.pending) {
        // The GPU is a whole ring behind: wait for that frame's result rather than let the
        // timings stall (a driver may hold results back until something waits on them).
        GLuint64 ns = 0;
        // Blocks until the result is there. It has to be read before glBeginQuery reuses the
        // object, which discards the old result.
        glGetQueryObjectui64v(q.query, GL_QUERY_RESULT, &ns);
        q.pending = false;
        FrameTimingManager::RecordFrame(
            FrameTiming{q.cpuMs, static_cast<double>(ns) / 1.0e6, q.widthScale, q.heightScale, q.frame});
    }
    // GL allows one active elapsed-time query at a time, so EndTiming must run before the next
    // BeginTiming.
    glBeginQuery(GL_TIME_ELAPSED, q.query);
    queryActive_ = true;
}

void GlBackend::EndTiming(double cpuMs, float widthScale, float heightScale, uint64_t frameIndex) {
    // Reading the result here would stall until the GPU caught up, so the CPU-side values wait in
    // the slot beside their query.
    if (queryActive_) {
        glEndQuery(GL_TIME_ELAPSED);
        PendingQuery& q = queries_[querySlot_];
        q.pending = true;
        q.cpuMs = cpuMs;
        q.frame = frameIndex;
        q.widthScale = widthScale;
        q.heightScale = heightScale;
        // The next slot is now the oldest in the ring, which is why BeginTiming checks it for a
        // pending result and PollTimings starts from it.
        querySlot_ = (querySlot_ + 1) % kQueries;
        queryActive_ = false;
    } else if (!HasTimerQueries()) {
        // No GPU result will follow, so the frame is recorded at once.
        FrameTimingManager::RecordFrame(FrameTiming{cpuMs, 0.0, widthScale, heightScale, frameIndex});
    }
}

void GlBackend::PollTimings() {
    if (!HasTimerQueries()) return;
    for (int k = 0; k < kQueries; ++k) {
        // Oldest first, so frames are recorded in order.
        PendingQuery& q = queries_[(querySlot_ + k) % kQueries];
        // Slots never used or already read hold nothing to record.
        if (!q.pending) continue;
        GLuint available = 0;
        glGetQueryObjectuiv(q.query, GL_QUERY_RESULT_AVAILABLE, &available);
        // Later slots are newer frames; going on past an unfinished one could record them out of
        // order.
        if (!available) break;
        GLuint64 ns = 0;
        glGetQueryObjectui64v(q.query, GL_QUERY_RESULT, &ns);
        q.pending = false;
        // The query counts nanoseconds: 16,600,000 becomes 16.6 ms.
        FrameTimingManager::RecordFrame(
            FrameTiming{q.cpuMs, static_cast<double>(ns) / 1.0e6, q.widthScale, q.heightScale, q.frame});
    }
}

}  // namespace Engine
