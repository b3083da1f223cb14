/*
 * Filters animation events by name and looks the emitter up per shot, tolerating null.
 */
#include "content/WeaponSound.h"

#include "kit/SoundEmitter.h"

namespace Trevane::Content {

void WeaponSound::OnAnimationEvent(std::string_view name) {
    if (name != "Shot") return;
    if (Olvesk::GameKit::SoundEmitter* e = emitter.Get()) e->Play();
}

}  // namespace Trevane::Content
