/*
 * Passes enable changes and routine calls on to the current World, which does the actual work.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

void Behaviour::SetEnabled(bool enabled) {
    // Without a world or an owning object only the flag changes, and no hook is called from here.
    if (World* w = World::Current(); w && gameObject_)
        w->SetBehaviourEnabled(*this, enabled);
    else
        enabled_ = enabled;
}

RoutineHandle Behaviour::StartRoutine(Routine r) {
    World* w = World::Current();
    // A refused start returns an empty handle, and r is destroyed without being handed to the
    // scheduler.
    if (!w || !gameObject_ || IsBeingDestroyed() || !GetGameObject().ActiveInHierarchy()) {
        Log::Error("Routine not started: \"" + (gameObject_ ? GetGameObject().Name() : std::string("?")) +
                   "\" is inactive or destroyed");
        return {};
    }
    return w->Routines().Start(*this, std::move(r));
}

void Behaviour::StopRoutine(RoutineHandle h) {
    if (World* w = World::Current()) w->Routines().Stop(h);
}

void Behaviour::StopAllRoutines() {
    if (World* w = World::Current(); w && routineCount_ > 0) w->Routines().StopAll(*this);
}

}  // namespace Engine
