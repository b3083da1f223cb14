/*
 * Builds one world per run, drives it frame by frame and tears it down. Step makes that world
 * current, then alternates world phases with subsystem calls, so each side works on what the other
 * just left. Timed routines resume between Update and LateUpdate; end-of-frame routines run after
 * the GUI and before destruction.
 */
#include "engine/core/App.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"

namespace Engine {

App::App(AppConfig config) : config_(config), world_(std::make_unique<World>()) {
    if (current_) Log::Error("App: a second App was created; the newest one is current");
    previous_ = current_;
    current_ = this;
    World::SetCurrent(world_.get());
    // Zero or negative settings fall back to defaults, so the fixed step is always positive.
    world_->time.fixedDeltaTime = config_.fixedStep > 0.0f ? config_.fixedStep : 0.02f;
    world_->input.screenWidth = config_.width > 0 ? config_.width : 1280;
    world_->input.screenHeight = config_.height > 0 ? config_.height : 720;
}

App::~App() {
    // Another App's world may be current here; quit handlers must find this one, which also stays
    // current while its objects are destroyed.
    World::SetCurrent(world_.get());
    world_->BroadcastApplicationQuit();
    world_.reset();
    current_ = previous_ == this ? nullptr : previous_;
    World::SetCurrent(nullptr);
    if (current_)
        World::SetCurrent(&current_->GetWorld());
    else
        Statics::ResetAll();  // the run is over: every static store back to its start values
}

App* App::Current() { return current_; }

void App::Step(float dt) {
    World& w = *world_;
    World::SetCurrent(&w);
    w.SetInFrame(true);
    SceneManager::ApplyPendingLoads();  // loads asked for between frames
    w.BeginFrame(dt, config_.maxDeltaTime);
    const auto& subsystems = w.hooks.ordered;
    // Indexing and rereading size() copes with a subsystem added mid-loop, since an insert can
    // reallocate the list and invalidate iterators.
    for (std::size_t i = 0; i < subsystems.size(); ++i) subsystems[i]->BeginFrame();
    w.RunPendingStarts();
    w.RunFixedSteps();
    for (std::size_t i = 0; i < subsystems.size(); ++i) subsystems[i]->PreUpdate();
    w.RunPhase(Phase::Update);
    w.Routines().ResumeTimed();
    for (std::size_t i = 0; i < subsystems.size(); ++i) subsystems[i]->PreLateUpdate();
    w.RunPhase(Phase::LateUpdate);
    for (std::size_t i = 0; i < subsystems.size(); ++i) subsystems[i]->Render();
    for (std::size_t i = 0; i < subsystems.size(); ++i) subsystems[i]->BeginGUI();
    w.RunPhase(Phase::OnGUI);
    for (std::size_t i = 0; i < subsystems.size(); ++i) subsystems[i]->GUI();
    w.Routines().ResumeEndOfFrame();
    w.RunEndOfFrameDestruction();
    for (std::size_t i = 0; i < subsystems.size(); ++i) subsystems[i]->EndFrame();
    Input::EndFrame();
    SceneManager::ApplyPendingLoads();
    w.FlushGraveyard();
    w.SetInFrame(false);
}

void App::Run(int frames, float dt) {
    // The flag is checked between frames, so the frame that called Quit() still runs to its end.
    for (int i = 0; i < frames && !quitting_; ++i) Step(dt);
}

void App::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    World::SetCurrent(world_.get());
    world_->BroadcastApplicationPause(paused);
}

}  // namespace Engine
