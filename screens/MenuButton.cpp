/*
 * Runs one shop button: Start paints lock, price and colour, coin events repaint the colour,
 * Update blinks the marker, and Click selects or buys. Ownership and balance are asked from
 * GameController each time, so the button keeps no purchase state of its own.
 */
#include "screens/MenuButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "flow/GameController.h"
#include "screens/MenuGUI.h"

namespace Trevane {

using Olvesk::GameKit::GameController;

void MenuButton::OnEnable() {
    coinsSubscription =
        GameController::onCoinsChanged.Add(this, [this](int value, int diff) { CoinsChanged(value, diff); });
}

void MenuButton::OnDisable() {
    GameController::onCoinsChanged.Remove(coinsSubscription);
    coinsSubscription = 0;
}

void MenuButton::Start() {
    // A bad id is logged once and painting goes on; Click and the marker test the id again for
    // themselves.
    if (!ValidItem() && !reportedBadId) {
        reportedBadId = true;
        Engine::Log::Error("MenuButton: no shop item with id " + std::to_string(id));
    }
    if (Engine::GameObject* lock = locked.Get()) lock->SetActive(!GameController::IsBought(id));
    if (Engine::Text* label = price.Get()) label->text = std::to_string(Price());
    Recolor();
}

void MenuButton::Update() {
    Engine::GameObject* marker = notification.Get();
    if (!marker) return;
    bool blinkOn = false;
    // PingPong climbs from 0 to 1 in half a second and falls back in the next, so the marker is on
    // from 0.25 s to 0.75 s of each second.
    if (ValidItem() && LockShown() && GameController::CoinsEnough(Price()))
        blinkOn = Engine::Mathf::PingPong(2.0f * Engine::Time::GameTime(), 1.0f) >= 0.5f;
    if (marker->ActiveSelf() != blinkOn) marker->SetActive(blinkOn);
}

void MenuButton::Click() {
    // An unknown item has no purchase slot: buying it would take the coins and give nothing.
    if (!ValidItem()) return;
    MenuGUI* menu = MenuGUI::Instance();
    if (GameController::IsBought(id)) {
        onClick.Invoke();
        if (menu) menu->Click();
        return;
    }
    const int cost = Price();
    if (!GameController::CoinsEnough(cost)) return;
    if (menu) menu->Cash();
    // The item is granted only after the coins are really taken; a failed spend leaves it locked.
    if (!GameController::CoinsSpend(cost)) return;
    GameController::Buy(id);
    if (Engine::GameObject* lock = locked.Get()) lock->SetActive(false);
}

void MenuButton::CoinsChanged(int /*value*/, int /*diff*/) { Recolor(); }

bool MenuButton::ValidItem() const { return id >= 0 && id < GameController::SlotCount; }

// The lock object's visible state decides; ownership is asked only when the scene has none.
bool MenuButton::LockShown() const {
    if (Engine::GameObject* lock = locked.Get()) return lock->ActiveSelf();
    return !GameController::IsBought(id);
}

int MenuButton::Price() const { return GameController::GetItemPrice(id); }

void MenuButton::Recolor() {
    if (Engine::Text* label = price.Get()) label->color = GameController::CoinsEnough(Price()) ? Enough : NotEnough;
}

}  // namespace Trevane
