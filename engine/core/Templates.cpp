/*
 * Asks the current world for a new template root, or logs an error and returns null without a
 * world.
 */
#include "engine/core/Templates.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

GameObject* Templates::Create(std::string name) {
    World* w = World::Current();
    if (!w) {
        Log::Error("Templates::Create: no App is running");
        return nullptr;
    }
    return w->CreateGameObject(std::move(name), nullptr, true);
}

}  // namespace Engine
