#include "level/LevelHud.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Trevane {

namespace {

// A generic handle checked by type on every read: a HUD destroyed with its scene reads as
// none, and a slot reused by another object is never taken for a HUD.
Engine::Ref<Engine::Object>& Published() {
    static Engine::Ref<Engine::Object> hud;
    return hud;
}

}  // namespace

LevelHud* LevelHud::Current() {
    return dynamic_cast<LevelHud*>(Published().Get());
}

void LevelHud::Publish(LevelHud* hud) {
    Published() = dynamic_cast<Engine::Object*>(hud);
}

void LevelHud::ResetStatics() {
    Published() = nullptr;
}

}  // namespace Trevane
