#pragma once
// Effect: the component on every effect template and on every copy spawned from one. A copy
// removes itself after destroyTime seconds of scaled time (0: it stays until something else
// destroys it) and keeps EffectSpawner::EffectsCounts in step with its enabled state, unless
// it is important (important effects ignore the cap and are not counted). Templates are never
// enabled in a scene, so they are never counted.
//
// onDestroy is the designer-bound list raised when a copy goes; it is not raised during the
// mass destruction at application quit, so shutdown spawns no follow-up effects.

#include <string_view>

#include "engine/core/ActionList.h"
#include "engine/core/ComponentT.h"
#include "kit/DBEntryMono.h"

namespace Olvesk::GameKit {

class Effect : public Engine::ComponentT<Effect, DBEntryMono> {
public:
    Effect() = default;
    Effect(float lifetime, bool isImportant) : destroyTime(lifetime), important(isImportant) {}
    // A copy starts with quitting cleared, as every new object does.
    Effect(const Effect& other)
        : ComponentT(other), destroyTime(other.destroyTime), important(other.important), onDestroy(other.onDestroy) {}

    bool Important() const { return important; }
    bool Quitting() const { return quitting; }

    // Spawns effect id at this effect's position with no rotation (bound to events in scenes).
    void InstantiateEffect(std::string_view id);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    float destroyTime = 0.0f;  // seconds; 0 = never by itself
    bool important = false;
    Engine::ActionList onDestroy;

private:
    bool quitting = false;
};

}  // namespace Olvesk::GameKit
