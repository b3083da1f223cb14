#pragma once
// LevelAnchor: a base component told each time the level driver has built a level. The
// subscription calls the virtual LevelChanged, so a derived component's override runs; the
// base does nothing.
//
// Ownership: subscribed to LevelController::onLevelChanged while enabled.
#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"

namespace Olvesk::GameKit {

class LevelController;

class LevelAnchor : public Engine::ComponentT<LevelAnchor> {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void LevelChanged(LevelController& controller);

private:
    Engine::SubscriptionId subscription = 0;
};

}  // namespace Olvesk::GameKit
