/*
 * Passes the enter, stay and exit callbacks through one gate, so all three share the tag test and
 * the `once` latch.
 */
#include "screens/Trigger.h"

#include "kit/Utils.h"

namespace Olvesk::GameKit {

void Trigger::OnTriggerEnter(Engine::Collider& other) { Activate(onEnter, other); }

void Trigger::OnTriggerStay(Engine::Collider& other) { Activate(onStay, other); }

void Trigger::OnTriggerExit(Engine::Collider& other) { Activate(onExit, other); }

void Trigger::Activate(const Engine::ActionList& list, Engine::Collider& other) {
    if (done) return;
    if (!Utils::CompareTags(other.GetTransform(), tags)) return;
    // Set before Invoke, so an action that leads back here finds the trigger spent.
    if (once) done = true;
    list.Invoke();
}

}  // namespace Olvesk::GameKit
