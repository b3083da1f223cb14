#include "app/GameRunner.h"

#include "app/GameInstall.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Startup.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Paths.h"

namespace Trevane {

namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;
constexpr float kWindowMaxDelta = 1.0f / 3.0f;

// PLUG-IN POINT (window): the render module's Window (engine/render/Window.h) opens here
// and returns false when there is no display. Until it exists every run is headless.
bool OpenWindow(Engine::AppConfig& /*config*/) { return false; }

void RunStartSequence() {
    Engine::Startup::AfterCodeLoaded().Run();
    Engine::Startup::BeforeFirstScene().Run();
    if (Engine::SceneManager::SceneCountInBuildSettings() > 0) {
        Engine::SceneManager::LoadScene(0);
        Engine::SceneManager::ApplyPendingLoads();
    } else {
        Engine::Log::Error("No scenes in the build list; running an empty world");
    }
    Engine::Startup::AfterFirstScene().Run();
}

}  // namespace

int RunGame(const LaunchOptions& options, const RunHooks& hooks) {
    Engine::AppConfig config;
    config.headless = true;
    if (!options.headless) {
        if (OpenWindow(config)) {
            config.headless = false;
            config.maxDeltaTime = kWindowMaxDelta;
        } else {
            Engine::Log::Info("No display available: running headless");
        }
    }

    Engine::App app(config);
    Engine::Log::Info("Data folder: " + Engine::Paths::PersistentDataPath());
    if (hooks.install)
        hooks.install(app);
    else
        InstallGame(app);
    RunStartSequence();

    if (config.headless) {
        for (int frame = 0; (options.frames < 0 || frame < options.frames) && !app.IsQuitting(); ++frame)
            app.Step(kHeadlessStep);
    } else {
        double last = Engine::Clock::Seconds();
        for (int frame = 0; (options.frames < 0 || frame < options.frames) && !app.IsQuitting(); ++frame) {
            double now = Engine::Clock::Seconds();
            app.Step(static_cast<float>(now - last));
            last = now;
        }
    }
    return 0;
}

}  // namespace Trevane
