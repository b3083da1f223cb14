#include "flow/FlowStartup.h"

#include "engine/core/Startup.h"
#include "flow/BalanceMaster.h"
#include "flow/GameController.h"
#include "flow/SaveLoad.h"
#include "flow/Settings.h"

namespace Olvesk::GameKit {

void FlowStartup::AfterCodeLoaded() { BalanceMaster::Init(); }

void FlowStartup::BeforeFirstScene() {
    // The store first: the volume hook's first read takes over the record it loaded.
    SaveLoad::Init();
    Settings::AdjustVolume();
}

void FlowStartup::AfterFirstScene() { GameController::Init(); }

void FlowStartup::Register() {
    Engine::Startup::AfterCodeLoaded().Add(&FlowStartup::AfterCodeLoaded);
    Engine::Startup::BeforeFirstScene().Add(&FlowStartup::BeforeFirstScene);
    Engine::Startup::AfterFirstScene().Add(&FlowStartup::AfterFirstScene);
}

}  // namespace Olvesk::GameKit
