#pragma once
// WeaponSound: the report of a gun. The weapon's fire animation calls "Shot" on its object
// at the start of every shot; this plays the gun's emitter then.
//
// Ownership: `emitter` is a handle to a sound emitter of the scene.

#include <string_view>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

namespace Olvesk::GameKit {
class SoundEmitter;
}

namespace Trevane::Content {

class WeaponSound : public Engine::ComponentT<WeaponSound> {
public:
    Engine::Ref<Olvesk::GameKit::SoundEmitter> emitter;

    void OnAnimationEvent(std::string_view name) override;
};

}  // namespace Trevane::Content
