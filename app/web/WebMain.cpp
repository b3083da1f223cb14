// The browser's entry point: the same start sequence as the desktop (app/GameRunner), then the
// page's animation callback steps the game. The session lives on the heap and main returns at
// once, so nothing blocks or sleeps; the browser owns the frame loop.
#include <emscripten/emscripten.h>

#include <memory>

#include "app/GameInstall.h"
#include "app/GameRunner.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSubsystem.h"

namespace {

constexpr float kMaxDelta = 1.0f / 3.0f;

struct WebSession {
    std::unique_ptr<Engine::Window> window;  // outlives the App, whose renderer draws into it
    std::unique_ptr<Engine::App> app;
    double last = 0.0;
    bool shown = false;
};

void StepFrame(void* arg) {
    auto* session = static_cast<WebSession*>(arg);
    session->window->PollEvents();
    const double now = Engine::Clock::Seconds();
    session->app->Step(static_cast<float>(now - session->last));
    session->last = now;
    if (!session->shown) {
        session->shown = true;
        // The page's loading bar goes, and its test reads when the first frame was drawn.
        EM_ASM({
            if (Module['onFirstFrame']) Module['onFirstFrame']();
        });
    }
}

}  // namespace

int main() {
    auto* session = new WebSession();
    Engine::WindowConfig windowConfig;
    windowConfig.resizable = true;
    windowConfig.highDpi = true;
    session->window = Engine::Window::Open(windowConfig);
    if (!session->window) {
        Engine::Log::Error("The page has no WebGL 2 canvas; the game cannot start");
        return 1;
    }
    Engine::AppConfig config;
    config.headless = false;
    config.maxDeltaTime = kMaxDelta;
    session->app = std::make_unique<Engine::App>(config);
    Engine::Log::Info("Data folder: " + Engine::Paths::PersistentDataPath());
    Engine::Random::InitState(Trevane::LaunchSeed());
    Engine::AudioSubsystem::Install(false);
    Engine::RenderSubsystem::Install(session->window.get());
    Trevane::InstallGame(*session->app);
    Trevane::RunStartSequence();
    session->last = Engine::Clock::Seconds();
    emscripten_set_main_loop_arg(&StepFrame, session, 0, 0);
    return 0;
}
