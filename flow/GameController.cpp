/*
 * Keeps the progress of the run in one record behind Current() and passes changes through private
 * setters, which decide what is announced and what is saved. Init only copies from the save store,
 * so the store must be loaded first. After that SetLevelIndex, SetCoins and Buy each hand the
 * complete record to SaveProgress, while a state change only raises its event. Subscribers run
 * inside the setter, before the public call returns.
 */
#include "flow/GameController.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "flow/BalanceMaster.h"
#include "flow/SaveLoad.h"

namespace Olvesk::GameKit {
namespace {

// Balances, prices and indices are computed wide and kept within int, so no sum overflows.
int Saturate(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

bool ValidSlot(int index) { return index >= 0 && index < GameController::SlotCount; }

// A stored value below 0 (a hand-edited or foreign file) starts at 0, said once.
int NotNegative(int stored, const char* what) {
    if (stored >= 0) return stored;
    Engine::Log::Error(std::string("Saved progress holds a negative ") + what + " (" + std::to_string(stored) +
                       "); it starts at 0");
    return 0;
}

}  // namespace

// The record is built on first use, and the same first call registers ResetStatics, once per
// process because `owned` is static too. A reset assigns into this object, so the reference stays
// valid.
GameController::State& GameController::Current() {
    static State state;
    static const bool owned = Engine::Statics::Register(&GameController::ResetStatics);
    (void)owned;
    return state;
}

GameStates GameController::GameState() { return Current().gameState; }
int GameController::LevelIndex() { return Current().levelIndex; }
int GameController::Coins() { return Current().coins; }

void GameController::Init() { Load(); }

void GameController::Load() {
    const ProgressData& stored = SaveLoad::ProgressData();
    // The fields are assigned directly: SetLevelIndex would save at once, with coins and purchases
    // that are not loaded yet.
    Current().levelIndex = NotNegative(stored.Level, "level index");
    Current().coins = NotNegative(stored.Coins, "coin balance");
    Current().purchasedItems = stored.PurchasedItems;
}

void GameController::Save() {
    SaveLoad::SaveProgress(ProgressData(Current().levelIndex, Current().coins, Current().purchasedItems));
}

void GameController::SetGameState(GameStates value) {
    if (value == Current().gameState) return;
    Current().gameState = value;
    onGameStateChanged.Invoke(value);
}

void GameController::SetLevelIndex(int value) {
    Current().levelIndex = value;
    Save();
}

void GameController::SetCoins(int value) {
    const int old = Current().coins;
    if (value == old) return;
    // The balance is stored before the event, so a subscriber that reads Coins() sees the new
    // value. Going from 50 to 30 raises (30, -20).
    Current().coins = value;
    onCoinsChanged.Invoke(value, Saturate(static_cast<std::int64_t>(value) - old));
    Save();
}

void GameController::StartGame() { SetGameState(GameStates::Game); }

void GameController::GameOver(bool win) {
    SetGameState(win ? GameStates::Won : GameStates::Lost);
    // Subscribers of the state change still see the index of the level just finished.
    if (win) SetLevelIndex(Saturate(static_cast<std::int64_t>(Current().levelIndex) + 1));
}

void GameController::Next() { SetGameState(GameStates::Pre); }
void GameController::RestartGame() { SetGameState(GameStates::Pre); }

void GameController::CoinsAdd(int toAdd) { SetCoins(Saturate(static_cast<std::int64_t>(Current().coins) + toAdd)); }

bool GameController::CoinsEnough(int price) { return Current().coins >= price; }

bool GameController::CoinsSpend(int price) {
    // A price equal to the balance passes and leaves 0.
    if (!CoinsEnough(price)) return false;
    SetCoins(Saturate(static_cast<std::int64_t>(Current().coins) - price));
    return true;
}

int GameController::GetItemPrice(int id) {
    if (id == 0 || id == 3) return 0;
    // Weapons and boosters climb the same price ladder: slots 2 and 5 are both 2 steps up, so with
    // a start of 100 and a progression of 50 each costs 200.
    const int steps = id <= 3 ? id : id - 3;
    const BalanceData balance = BalanceMaster::data ? *BalanceMaster::data : BalanceData::GetDefaultData();
    return Saturate(balance.itemPriceStart + static_cast<std::int64_t>(steps) * balance.itemPriceProgression);
}

bool GameController::IsBought(int index) {
    return ValidSlot(index) && Current().purchasedItems[static_cast<std::size_t>(index)];
}

void GameController::Buy(int index) {
    if (!ValidSlot(index)) return;
    Current().purchasedItems[static_cast<std::size_t>(index)] = true;
    Save();
}

// Writes the values directly, so no subscriber is called and the progress file stays as it is.
void GameController::ResetStatics() {
    Current() = State{};
    SelectedWeapon = WeaponTypes::None;
    SelectedBooster = BoosterTypes::None;
    onGameStateChanged.Clear();
    onCoinsChanged.Clear();
}

}  // namespace Olvesk::GameKit
