#pragma once
// CoroutineHelper: a host for timed routines of code that has no scene object of its own.
// Instance() returns the live host: the one already known, else one found in the loaded
// scenes, else a new object "CoroutineMaster" that survives scene loads (it then lives until
// the application ends; a host placed in a scene lives only as long as its scene). The host
// has no behaviour of its own: callers start their routines on it.

#include "engine/core/ComponentT.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace Olvesk::GameKit {

class CoroutineHelper : public Engine::ComponentT<CoroutineHelper> {
public:
    static constexpr const char* kHostName = "CoroutineMaster";

    static CoroutineHelper* Instance();

private:
    static inline Engine::InstanceSlot<CoroutineHelper> instance;
};

}  // namespace Olvesk::GameKit
