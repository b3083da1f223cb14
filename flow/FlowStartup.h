#pragma once
// FlowStartup: the start-up hooks of the game flow, in the order they must run. The start
// sequence calls the three phases at their places (or Register adds them to the engine's
// phase lists); the other subsystems' hooks of a phase may run before or after ours, except
// that nothing may read the save records before BeforeFirstScene has run.
//
//   AfterCodeLoaded   BalanceMaster::Init           reads the "balance" resource
//   BeforeFirstScene  SaveLoad::Init                reads or creates both save files
//                     Settings::AdjustVolume        takes the settings over, applies the volume
//   AfterFirstScene   GameController::Init          takes the progress over

namespace Olvesk::GameKit {

class FlowStartup {
public:
    static void AfterCodeLoaded();
    static void BeforeFirstScene();
    static void AfterFirstScene();

    // Appends the three phases to Engine::Startup's lists of the current App.
    static void Register();
};

}  // namespace Olvesk::GameKit
