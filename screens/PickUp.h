#pragma once
// PickUp: a trigger volume that, while the game is being played, raises onPickUp when a
// collider whose object carries one of `tags` enters it, then takes itself away (by
// default its object is destroyed; derived pick-ups may do otherwise).
//
// Ownership: the collider is the trigger on the same object; onPickUp is scene data.
#include <string>
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/ComponentT.h"
#include "engine/physics/Collider.h"

namespace Olvesk::GameKit {

class PickUp : public Engine::ComponentT<PickUp> {
public:
    std::vector<std::string> tags{"Player"};
    Engine::ActionList onPickUp;

    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    // Default: destroys the pick-up's own object at the end of the frame.
    virtual void OnPickUp(Engine::Collider& other);

private:
    // Set by the default OnPickUp: the object goes at the end of the frame, and a second
    // collider entering in a later physics step of the same frame must not collect it again.
    bool taken = false;
};

}  // namespace Olvesk::GameKit
