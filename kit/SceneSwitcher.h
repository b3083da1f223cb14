#pragma once
// SceneSwitcher: placed in a start scene; delay seconds of scaled time after its first frame
// it loads the next scene of the build list. Nothing else.

#include "engine/core/ComponentT.h"
#include "engine/core/Routine.h"

namespace Olvesk::GameKit {

class SceneSwitcher : public Engine::ComponentT<SceneSwitcher> {
public:
    SceneSwitcher() = default;
    explicit SceneSwitcher(float seconds) : delay(seconds) {}

    void Start() override;

    float delay = 0.0f;

private:
    Engine::Routine SwitchAfterDelay();
};

}  // namespace Olvesk::GameKit
