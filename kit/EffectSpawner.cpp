/*
 * Looks a template up in DataBase, applies the cap and instantiates a copy; the counter is only
 * read here, since the copies change it themselves.
 */
#include "kit/EffectSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "kit/DataBase.h"
#include "kit/Effect.h"

namespace Olvesk::GameKit {

int& EffectSpawner::Counter() {
    static int count = 0;
    static const bool owned = Engine::Statics::Register(&EffectSpawner::ResetStatics);
    (void)owned;
    return count;
}

std::string EffectSpawner::NotFoundMessage(std::string_view effect) {
    std::string message = "'";
    message.append(effect).append("' effect is not found");
    return message;
}

Effect* EffectSpawner::SpawnEffect(std::string_view effect, Engine::Vector3 position, Engine::Quaternion rotation) {
    if (effect.empty()) return nullptr;
    Effect* t = DataBase::GetEffect(effect);
    if (!t) {
        Engine::Log::Error(NotFoundMessage(effect));
        return nullptr;
    }
    // With 40 counted copies the next ordinary effect is refused; an important one skips the test.
    // The name is resolved first, so an unknown name is logged even at a full cap.
    if (!t->Important() && EffectsCounts() >= maxEffects) return nullptr;
    return Engine::Instantiate(*t, position, rotation, nullptr);
}

}  // namespace Olvesk::GameKit
