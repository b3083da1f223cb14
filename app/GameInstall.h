#pragma once
// GameInstall: where the game's content plugs into the start sequence. It sets the
// build list of scene builders and registers the start-up hooks of the three phases.

namespace Engine {
class App;
}

namespace Trevane {

void InstallGame(Engine::App& app);

}  // namespace Trevane
