#pragma once
// ParticleRegistry: the live particle systems, kept by the systems themselves (joined in
// OnEnable, left in OnDisable), so whoever draws them reads one short list instead of
// searching the scene. Entries are Refs: one whose object vanished without a disable reads
// as gone and is pruned by whoever meets it. One process-wide list; Reset() empties it.
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

class ParticleSystem;

class ParticleRegistry {
public:
    static std::vector<Ref<ParticleSystem>>& Live();
    static void Join(ParticleSystem* system);
    static void Leave(const ParticleSystem* system);
    static void Reset();
};

}  // namespace Engine
