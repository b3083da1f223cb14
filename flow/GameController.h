#pragma once
// GameController: the static heart of the game. For the whole run it holds the game state
// machine, the level index, the coin balance, the purchase table and the weapon and booster
// chosen in the menu, and it is the only writer of these values. Every state change raises
// onGameStateChanged; every balance change raises onCoinsChanged (new balance, difference).
// Level index, coins and purchases go to the progress file at once on every change; the
// state and the selections are never saved.
//
// Purchase slots: 0-2 the weapons (Pistol, Rifle, Shotgun), 3-6 the boosters (Fire, Ice,
// Dirt, Acid); slots 0 and 3 are owned from the start and cost nothing. Main thread only.

#include <array>

#include "flow/BoosterTypes.h"
#include "flow/GameEvents.h"
#include "flow/GameStates.h"
#include "flow/ProgressData.h"
#include "flow/WeaponTypes.h"

namespace Olvesk::GameKit {

class GameController {
public:
    using ProgressData = GameKit::ProgressData;
    static constexpr int SlotCount = static_cast<int>(ProgressData::SlotCount);

    // Written by the menu screen: the choice for the next level.
    static inline WeaponTypes SelectedWeapon = WeaponTypes::None;
    static inline BoosterTypes SelectedBooster = BoosterTypes::None;

    static inline OnGameStateChanged onGameStateChanged;
    static inline OnValueChanged onCoinsChanged;

    // Start-up hook, after the first scene is loaded: takes over the progress that the save
    // store loaded, without events or saving.
    static void Init();

    static GameStates GameState();
    static int LevelIndex();
    static int Coins();

    static void StartGame();         // -> Game
    static void GameOver(bool win);  // -> Won (then the level index grows) or Lost
    static void Next();              // -> Pre
    static void RestartGame();       // -> Pre

    static void CoinsAdd(int toAdd);
    static bool CoinsEnough(int price);
    // False, with nothing changed, when the balance is short.
    static bool CoinsSpend(int price);

    // 0 for slots 0 and 3; otherwise itemPriceStart + steps * itemPriceProgression of the
    // balance record, or of the default record while none is loaded.
    static int GetItemPrice(int id);
    // Slots outside 0-6 are never owned and cannot be bought.
    static bool IsBought(int index);
    // Marks the slot owned and saves; charges nothing (the shop spends the coins first).
    static void Buy(int index);

    // Back to the values before Init, with no subscribers (a fresh run).
    static void ResetStatics();

private:
    static void Load();
    static void Save();
    static void SetGameState(GameStates value);
    static void SetLevelIndex(int value);
    static void SetCoins(int value);

    struct State {
        GameStates gameState = GameStates::Pre;
        int levelIndex = 0;
        int coins = 0;
        std::array<bool, ProgressData::SlotCount> purchasedItems{};
    };
    static State& Current();
};

}  // namespace Olvesk::GameKit
