#pragma once
// MenuInfo: the menu's stand-in screen until the real menu screen exists. On its first
// frame it puts the game back to Pre (as entering the menu does) and shows the coin balance
// and the level number; while enabled it follows every change of the balance. Play starts
// the game and loads the level scene.
//
// The labels are scene objects it only writes to.

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class Text;
}

namespace Trevane::Content {

class MenuInfo : public Engine::ComponentT<MenuInfo> {
public:
    Engine::Ref<Engine::Text> coinsLabel;
    Engine::Ref<Engine::Text> levelLabel;

    // Bound to the Play button.
    void Play();
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Engine::SubscriptionId coinsSubscription_ = 0;
};

}  // namespace Trevane::Content
