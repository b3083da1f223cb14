#include "app/GameRunner.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/BotMode.h"
#include "app/GameInstall.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/App.h"
#include "engine/core/Input.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSubsystem.h"

namespace Trevane {

namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;
constexpr float kWindowMaxDelta = 1.0f / 3.0f;
// A headless run without --frames is a demo, not a server: one virtual minute.
constexpr int kHeadlessDefaultFrames = 3600;

// SDL falls back to an off-screen GL driver when there is no display; a player would see
// nothing, so without a display (and no driver chosen explicitly) we run headless instead.
bool DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

}  // namespace

// TREVANE_SEED replays a run exactly; otherwise every run differs.
std::uint32_t LaunchSeed() {
    if (const char* text = std::getenv("TREVANE_SEED")) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(text, &end, 10);
        if (end != text && *end == '\0') return static_cast<std::uint32_t>(value);
        Engine::Log::Error(std::string("TREVANE_SEED is not a number: ") + text);
    }
    return static_cast<std::uint32_t>(Engine::Clock::Seconds() * 1000.0);
}

// --size opens exactly that; otherwise the 16:9 shape fitted to the display (turned
// for a portrait display), or the whole display with --fullscreen.
Engine::WindowConfig WindowFor(const LaunchOptions& options) {
    Engine::WindowConfig cfg;
    cfg.fullscreen = options.fullscreen;
    if (options.width > 0 && options.height > 0) {
        cfg.width = options.width;
        cfg.height = options.height;
        cfg.highDpi = false;  // the size asked for is the size in pixels
    } else {
        cfg.fitDisplay = true;
    }
    return cfg;
}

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

int RunGame(const LaunchOptions& options, const RunHooks& hooks) {
    // Before anything logs: the bot's data folder and log capture cover the whole run.
    std::unique_ptr<BotMode> bot;
    if (options.bot) {
        bot = std::make_unique<BotMode>(options);
        if (!bot->Error().empty()) {
            Engine::Log::Error("trevane --bot: " + bot->Error());
            return 2;
        }
    }
    const std::uint32_t seed = options.seed >= 0 ? static_cast<std::uint32_t>(options.seed) : LaunchSeed();
    if (bot) bot->Begin(seed);
    Engine::AppConfig config;
    config.headless = true;
    // The window must outlive the App (its renderer draws into it).
    std::unique_ptr<Engine::Window> window;
    if (!options.headless && !hooks.forceNoWindow) {
        // A failed Open says why itself; only the case where we do not try needs a line.
        if (!DisplayAvailable())
            Engine::Log::Info("No display available: running headless");
        else
            window = Engine::Window::Open(WindowFor(options));
        if (window) {
            config.headless = false;
            config.maxDeltaTime = kWindowMaxDelta;
        }
    }

    Engine::App app(config);
    Engine::Log::Info("Data folder: " + Engine::Paths::PersistentDataPath());
    Engine::Random::InitState(seed);
    // Engine modules first: the start-up hooks load the mixer and pictures through them.
    Engine::AudioSubsystem::Install(config.headless);
    Engine::RenderSubsystem::Install(window.get());
    if (hooks.install)
        hooks.install(app);
    else
        InstallGame(app);
    if (bot) bot->WriteStartingSave();
    RunStartSequence();

    if (bot && config.headless) {
        // As fast as it goes, on the virtual clock, until the bot is done or --frames runs out.
        for (long frame = 0; (options.frames < 0 || frame < options.frames) && !app.IsQuitting(); ++frame) {
            bot->BeforeFrame();
            if (bot->Done()) break;
            app.Step(kHeadlessStep);
        }
    } else if (config.headless) {
        const int frames = options.frames >= 0 ? options.frames : kHeadlessDefaultFrames;
        for (int frame = 0; frame < frames && !app.IsQuitting(); ++frame) app.Step(kHeadlessStep);
        Engine::Log::Info("Headless run ended after " + std::to_string(Engine::Time::FrameCount()) + " frames");
    } else {
        double last = Engine::Clock::Seconds();
        for (int frame = 0; (options.frames < 0 || frame < options.frames) && !app.IsQuitting(); ++frame) {
            window->PollEvents();
            // Losing focus (another window, a phone's home key) pauses the game.
            if (!bot) app.SetPaused(!window->HasFocus());
            // Esc belongs to the game (pause in the level, a quit question in the menu).
            if (window->QuitRequested()) break;
            double now = Engine::Clock::Seconds();
            if (bot) {
                // Watchable and still repeatable: one virtual 60th per shown frame.
                bot->BeforeFrame();
                if (bot->Done()) break;
                app.Step(kHeadlessStep);
            } else {
                app.Step(static_cast<float>(now - last));
            }
            last = now;
        }
    }
    return bot ? bot->Finish() : 0;
}

}  // namespace Trevane
