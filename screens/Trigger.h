#pragma once
// Trigger: a trigger volume with enter, stay and exit action lists, raised for colliders
// whose object carries one of `tags` (tried in order; the first match raises). With `once`
// set, the first matching notification of any kind ends the component's notifications for
// good. The game state is not consulted.
//
// Ownership: the collider is the trigger on the same object; the lists are scene data.
#include <string>
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/ComponentT.h"
#include "engine/physics/Collider.h"

namespace Olvesk::GameKit {

class Trigger : public Engine::ComponentT<Trigger> {
public:
    bool once = false;
    std::vector<std::string> tags{"Player"};
    Engine::ActionList onEnter;
    Engine::ActionList onStay;
    Engine::ActionList onExit;

    // A once trigger has fired.
    bool Done() const { return done; }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void Activate(const Engine::ActionList& list, Engine::Collider& other);
    bool done = false;
};

}  // namespace Olvesk::GameKit
