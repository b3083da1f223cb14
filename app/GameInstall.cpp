#include "app/GameInstall.h"

#include "engine/core/App.h"

namespace Trevane {

void InstallGame(Engine::App& /*app*/) {
    // PLUG-IN POINT (content): set the build list and the start-up hooks here, e.g.
    //   Engine::SceneManager::SetBuildList(Content::BuildList());
    //   Engine::Startup::AfterCodeLoaded().Add(&BalanceMaster::Init); ...
    // The content folder does not provide them yet.
}

}  // namespace Trevane
