#pragma once
// Helicopter: spins the rotors of the helicopter prop on the last building. Each frame the
// main rotor turns about its own y axis and the tail rotor about its own x axis by
// bladesSpeed degrees per second of scaled time. The rotors are scene objects it only turns.

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Trevane {

class Helicopter : public Engine::ComponentT<Helicopter> {
public:
    Engine::Ref<Engine::Transform> bladesMain;
    Engine::Ref<Engine::Transform> bladesSecondary;
    float bladesSpeed = 0.0f;  // degrees per second

protected:
    void Update() override;
};

}  // namespace Trevane
