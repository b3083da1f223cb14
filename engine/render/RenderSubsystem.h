#pragma once
// RenderSubsystem: plugs a Renderer into the frame. Render() draws the 3D scene at the
// frame's render point; EndFrame() composites the scene with the UI and GUI lists, presents
// and paces. Install() also registers the picture loader for Resources::Load<Texture2D>.
// Owned by the App's EngineHooks (one per App); the Window must outlive the App.
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Window;

class RenderSubsystem : public Subsystem {
public:
    explicit RenderSubsystem(Window* window) : renderer_(window) {}

    // Adds the subsystem to the current App (window null: headless); returns its renderer,
    // or null when no App exists.
    static Renderer* Install(Window* window);

    Renderer& GetRenderer() { return renderer_; }
    int Order() const override { return 100; }  // after the UI has filled its lists
    void Render() override { renderer_.RenderScene(); }
    void EndFrame() override {
        renderer_.Composite();
        renderer_.Present();
    }

private:
    Renderer renderer_;
};

}  // namespace Engine
