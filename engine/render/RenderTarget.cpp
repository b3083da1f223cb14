/*
 * Creates, reuses and frees an off-screen framebuffer with its attachments. Ensure does nothing
 * when the request matches what it holds; otherwise it releases the old objects and builds new
 * ones, recording size and kind once the driver reports the framebuffer complete. A non-zero fbo_
 * is what marks the target as usable.
 */
#include "engine/render/RenderTarget.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"

namespace Engine {

using namespace gl;

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    // The GL entry points are loaded pointers, so this lets a target be destroyed where GL was
    // never loaded.
    if (!glDeleteFramebuffers) return;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Release harmless and force the next Ensure to rebuild.
    fbo_ = texture_ = depth_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::Ensure(int width, int height, Kind kind) {
    if (fbo_ && width == width_ && height == height_ && kind == kind_) return true;
    Release();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (kind == Kind::Color) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const GLenum draw = GL_COLOR_ATTACHMENT0;
        glDrawBuffers(1, &draw);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling now returns the result of a depth comparison instead of the stored depth; it
        // passes where the reference is less than or equal to the stored value.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        // There is no colour attachment, so drawing and reading colour are both switched off.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Both outcomes leave framebuffer 0 bound, so a caller must call Bind before drawing here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTarget: framebuffer " + std::to_string(width) + "x" + std::to_string(height) +
                   " incomplete (status " + std::to_string(status) + ")");
        // Frees the partial objects, so a later Ensure tries again.
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    kind_ = kind;
    return true;
}

// Call after a successful Ensure: once released, this would select framebuffer 0 with an empty
// viewport.
void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

}  // namespace Engine
