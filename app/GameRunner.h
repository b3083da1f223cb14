#pragma once
// GameRunner: the start sequence of the game, shared by main and the app tests.
//   create the App -> install the game (build list, start-up hooks) -> AfterCodeLoaded
//   -> BeforeFirstScene -> load scene 0 -> AfterFirstScene -> step frames.
// The frame loop is a plain loop over App::Step here; the window, when there is one,
// feeds it real frame times.

#include <cstdint>
#include <functional>

#include "app/LaunchOptions.h"

namespace Engine {
class App;
}

namespace Trevane {

struct RunHooks {
    // Fills the build list and start-up hooks. Default: InstallGame (app/GameInstall.h).
    std::function<void(Engine::App&)> install;
    // Tests: never open a window, even where a display exists.
    bool forceNoWindow = false;
};

// Returns the process exit code.
int RunGame(const LaunchOptions& options, const RunHooks& hooks = {});

// Pieces of RunGame that the browser's entry point (app/web) shares.
// TREVANE_SEED, else the clock.
std::uint32_t LaunchSeed();
// AfterCodeLoaded -> BeforeFirstScene -> scene 0 -> AfterFirstScene.
void RunStartSequence();

}  // namespace Trevane
