/*
 * Installs one renderer per App: a repeated call returns the existing renderer and ignores its
 * window argument, though it registers the resource loader again.
 */
#include "engine/render/RenderSubsystem.h"

#include "engine/core/EngineHooks.h"
#include "engine/render/Texture2D.h"

namespace Engine {

Renderer* RenderSubsystem::Install(Window* window) {
    Texture2D::RegisterResourceLoader();
    if (auto* existing = EngineHooks::Find<RenderSubsystem>()) return &existing->GetRenderer();
    auto* s = static_cast<RenderSubsystem*>(EngineHooks::Add(std::make_unique<RenderSubsystem>(window)));
    return s ? &s->GetRenderer() : nullptr;
}

}  // namespace Engine
