#pragma once
// MenuButton: the shop side of a weapon or booster button in the menu. It shows the lock
// while the item is not owned, the price in Enough / NotEnough colour by the balance
// (recoloured on every coin change), and blinks a marker at 1 Hz on a locked item the
// player can afford. A click on an owned item runs onClick (the selection); a click on an
// affordable locked item buys it (coins spent, item owned, both saved by GameController);
// any other click does nothing.
//
// Item ids: 0-2 the weapons, 3-6 the boosters (GameController's purchase slots). A button
// with an id outside them never buys (it would spend coins for nothing).
//
// Ownership: references are non-owning handles to objects of the scene.

#include "engine/core/ActionList.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace Trevane {

class MenuButton : public Engine::ComponentT<MenuButton> {
public:
    void Click();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    int id = 0;
    Engine::Ref<Engine::GameObject> locked;
    Engine::Ref<Engine::Text> price;
    Engine::ActionList onClick;
    Engine::Ref<Engine::GameObject> notification;
    const Engine::Color NotEnough{1.0f, 0.3f, 0.0f, 1.0f};
    const Engine::Color Enough{1.0f, 0.756f, 0.0f, 1.0f};

private:
    void CoinsChanged(int value, int diff);
    bool ValidItem() const;
    bool LockShown() const;
    int Price() const;
    void Recolor();

    Engine::SubscriptionId coinsSubscription = 0;
    bool reportedBadId = false;
};

}  // namespace Trevane
