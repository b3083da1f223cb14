/*
 * Forwards the free destroy functions to the current world; each call does nothing when no world
 * exists or obj is null.
 */
#include "engine/core/Object.h"

namespace Engine {

Object::~Object() = default;

}  // namespace Engine

#include "engine/core/World.h"

namespace Engine {

void Destroy(Object* obj) {
    if (World* w = World::Current(); w && obj) w->DestroyDeferred(*obj);
}

void Destroy(Object* obj, float seconds) {
    if (World* w = World::Current(); w && obj) w->DestroyDelayed(*obj, seconds);
}

void DestroyImmediate(Object* obj) {
    if (World* w = World::Current(); w && obj) w->DestroyImmediate(*obj);
}

}  // namespace Engine
