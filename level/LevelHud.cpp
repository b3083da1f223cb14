/*
 * Keeps the published HUD in one function-local slot, created on first use; Publish fills it,
 * Current reads it.
 */
#include "level/LevelHud.h"

#include "engine/core/InstanceSlot.h"

namespace Trevane {

namespace {

Engine::InstanceSlot<LevelHud>& Published() {
    static Engine::InstanceSlot<LevelHud> hud;
    return hud;
}

}  // namespace

LevelHud* LevelHud::Current() { return Published().Get(); }

void LevelHud::Publish(LevelHud* hud) { Published().Set(hud); }

}  // namespace Trevane
