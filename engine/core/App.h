#pragma once
// App: one run of the engine. Creating an App makes a fresh world (no objects, time 0,
// empty registries) and makes it current; destroying it sends OnApplicationQuit,
// destroys every object and shuts the subsystems down, and destroying the last one resets
// every static store of the game (engine/core/Statics.h). The frame loop is a step
// function: the platform (desktop loop, browser callback, test) calls Step(dt) with the
// real seconds since the last frame; headless runs pass a fixed virtual step.
//   Engine::App app;  ...build objects...;  app.Run(3);
// Only one App should exist at a time; the newest one is current.

#include <memory>

#include "engine/core/AppConfig.h"

namespace Engine {

class World;

class App {
public:
    explicit App(AppConfig config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();

    // One frame: fixed steps, input, Update, routines, LateUpdate, render, GUI,
    // end-of-frame routines, destruction, scene loads.
    void Step(float dt);
    // frames x Step(dt); stops early once Quit() was called.
    void Run(int frames, float dt = 1.0f / 60.0f);

    void Quit() { quitting_ = true; }
    bool IsQuitting() const { return quitting_; }
    // Sends OnApplicationPause(paused) to every awoken component of active objects.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    const AppConfig& Config() const { return config_; }
    World& GetWorld() { return *world_; }

private:
    AppConfig config_;
    std::unique_ptr<World> world_;
    App* previous_ = nullptr;
    bool quitting_ = false;
    bool paused_ = false;
    bool quitSent_ = false;
    static inline App* current_ = nullptr;
};

}  // namespace Engine
