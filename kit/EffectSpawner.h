#pragma once
// EffectSpawner: makes copies of catalogue effects in the scene. At most maxEffects ordinary
// (non-important) copies are enabled at a time; a spawn beyond that is refused silently,
// while important effects always spawn. EffectsCounts is kept by the copies themselves as
// they are enabled and disabled. Copies belong to the scene; nothing here owns them.

#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Olvesk::GameKit {

class Effect;

class EffectSpawner {
public:
    static constexpr int maxEffects = 40;

    // A copy of template `effect` at the world position and rotation, with no parent; null for
    // an empty name, an unknown name (one error line) or a full cap.
    static Effect* SpawnEffect(std::string_view effect, Engine::Vector3 position, Engine::Quaternion rotation);

    // Enabled, non-important effect copies in the scene.
    static int EffectsCounts() { return Counter(); }
    static void SetEffectsCounts(int value) { Counter() = value; }
    static void ResetStatics() { Counter() = 0; }

    static std::string NotFoundMessage(std::string_view effect);

private:
    static int& Counter();
};

}  // namespace Olvesk::GameKit
