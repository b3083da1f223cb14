#pragma once
// Behaviour: a component with an enabled switch; hosts timed routines. Disabling it
// calls OnDisable and takes it out of the per-frame lists, but (as usual) does not stop
// its routines; deactivating or destroying its object does.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {

class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return IsLive(); }
    bool EnabledFlag() const override { return enabled_; }

    // Runs r at once up to its first wait. Refused (with a log line) when the object
    // is inactive or being destroyed.
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines();
    int RoutineCount() const { return routineCount_; }

protected:
    Behaviour() { behaviour_ = true; }
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) { behaviour_ = true; }

private:
    friend class RoutineScheduler;
    friend class World;
    bool enabled_ = true;
    int routineCount_ = 0;
};

}  // namespace Engine
