#pragma once
// Subsystem: how an engine module (physics, render, ui, audio, anim) takes part in the
// frame without core knowing it. The world calls the hooks at their places:
//   BeginFrame -> [Start of new components] -> per physics step: FixedUpdate of all,
//   FixedStep(dt) -> PreUpdate (input, UI pointer events) -> Update -> routines ->
//   PreLateUpdate (animation) -> LateUpdate -> Render -> BeginGUI, OnGUI of all, GUI ->
//   end-of-frame routines -> destruction -> EndFrame -> scene loads.
// OnSceneUnload runs before a scene load destroys the old scene's objects; Shutdown
// when the App ends (after every object is destroyed). Owned by the world's EngineHooks.

namespace Engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Lower runs first at every hook; equal orders keep registration order.
    virtual int Order() const { return 0; }

    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void PreUpdate() {}
    virtual void PreLateUpdate() {}
    virtual void Render() {}
    virtual void BeginGUI() {}
    virtual void GUI() {}
    virtual void EndFrame() {}
    virtual void OnSceneUnload() {}
    virtual void Shutdown() {}
};

}  // namespace Engine
