/*
 * Joining and leaving both sweep the whole list, so entries whose object is gone drop out too;
 * order is not kept.
 */
#include "engine/anim/ParticleRegistry.h"

#include "engine/anim/ParticleSystem.h"

namespace Engine {

std::vector<Ref<ParticleSystem>>& ParticleRegistry::Live() {
    static std::vector<Ref<ParticleSystem>> live;
    return live;
}

void ParticleRegistry::Join(ParticleSystem* system) {
    Leave(system);  // never twice
    Live().push_back(Ref<ParticleSystem>(system));
}

void ParticleRegistry::Leave(const ParticleSystem* system) {
    auto& list = Live();
    for (size_t i = 0; i < list.size();) {
        ParticleSystem* p = list[i].Get();
        if (p == system || !p) {
            // The index stays put after a removal, since the former last entry now sits there
            // unchecked.
            list[i] = list.back();
            list.pop_back();
        } else {
            ++i;
        }
    }
}

void ParticleRegistry::Reset() { Live().clear(); }

}  // namespace Engine
