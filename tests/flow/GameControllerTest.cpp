// The game controller: state machine and its event, the coin balance and its event, saving
// on every change (and only then), prices, purchases, and a restart of the application.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "FlowFixture.h"
#include "engine/core/Statics.h"
#include "flow/BalanceMaster.h"
#include "flow/GameController.h"
#include "flow/NrbfReader.h"

using namespace Olvesk::GameKit;
using namespace FlowTest;

namespace {

// Drives the controller's static calls and checks three results side by side: the getters, the
// recorded events and the bytes of the progress file. SetUp initialises the store, then the
// controller, and subscribes the recorders last, so a test starts with its start-up already done.
// A test that must prove silence clears the recorders and plants a sentinel in the progress file,
// then asks whether it is untouched. Restart tests reset the engine's statics and start up again,
// which leaves the save file as the only carrier of progress.
class GameControllerTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        SaveLoad::Init();
        GameController::Init();
        // Both handlers write into the fixture through this, so the events must not be raised
        // after the fixture is gone.
        GameController::onGameStateChanged.Add([this](GameStates s) { states.push_back(s); });
        GameController::onCoinsChanged.Add([this](int value, int diff) { coins.emplace_back(value, diff); });
    }

    // Reads the file through the record reader, so it shows what a later start would load, not
    // what the controller holds in memory. A failed read is recorded with EXPECT because ASSERT
    // cannot be used in a function that returns a value; the default record then lets the test go
    // on.
    ProgressData StoredProgress() const {
        auto record = NrbfReader::Read(ReadFile(ProgressFile()), ProgressData::Schema());
        EXPECT_TRUE(record) << "progress file is not a record";
        return record ? ProgressData::FromRecord(*record) : ProgressData();
    }

    // States in the order their events were raised.
    std::vector<GameStates> states;
    // Pairs of the new balance and the signed change that led to it, so a spend has a negative
    // second number.
    std::vector<std::pair<int, int>> coins;
};

}  // namespace

TEST_F(GameControllerTest, StateChangesRaiseOneEventEachAndAreNeverSaved) {
    PlantSentinel(ProgressFile());
    GameController::Next();       // already Pre: nothing
    GameController::StartGame();  // Game
    GameController::StartGame();  // unchanged: nothing
    GameController::GameOver(false);
    GameController::RestartGame();  // Pre
    GameController::StartGame();
    // Six calls give four events: Next from Pre and the second StartGame leave the state as it
    // was.
    EXPECT_EQ(states, (std::vector<GameStates>{GameStates::Game, GameStates::Lost, GameStates::Pre, GameStates::Game}));
    EXPECT_EQ(GameController::GameState(), GameStates::Game);
    EXPECT_EQ(GameController::LevelIndex(), 0);
    EXPECT_TRUE(Untouched(ProgressFile())) << "a lost level or a state change wrote the progress file";
}

TEST_F(GameControllerTest, WinRaisesWonBeforeTheLevelIndexGrowsAndIsSaved) {
    // No StartGame between these wins: the level index grows on each call, even when the state is
    // Won already.
    for (int i = 0; i < 4; ++i) GameController::GameOver(true);
    ASSERT_EQ(GameController::LevelIndex(), 4);
    GameController::StartGame();
    states.clear();

    // Neither value can be -1 in a real run, so a handler that was not called for Won fails the
    // checks below.
    int seenIndex = -1, seenStored = -1;
    GameController::onGameStateChanged.Add([&](GameStates s) {
        if (s != GameStates::Won) return;
        seenIndex = GameController::LevelIndex();
        seenStored = StoredProgress().Level;
    });
    GameController::GameOver(true);
    EXPECT_EQ(seenIndex, 4);
    // The file still holds the 4 saved by the fourth win; the fifth win is stored after the event.
    // A Won listener therefore sees the index of the level just finished.
    EXPECT_EQ(seenStored, 4);
    EXPECT_EQ(GameController::LevelIndex(), 5);
    EXPECT_EQ(StoredProgress().Level, 5);
    EXPECT_EQ(states, std::vector<GameStates>{GameStates::Won});
}

TEST_F(GameControllerTest, BalanceChangesRaiseValueAndDifferenceAndSave) {
    GameController::CoinsAdd(500);
    EXPECT_TRUE(GameController::CoinsSpend(270));
    GameController::CoinsAdd(20);
    // The balance runs 0 + 500 = 500, 500 - 270 = 230, 230 + 20 = 250.
    EXPECT_EQ(coins, (std::vector<std::pair<int, int>>{{500, 500}, {230, -270}, {250, 20}}));
    EXPECT_EQ(StoredProgress().Coins, 250);

    // Exactly the balance succeeds; one more fails and changes nothing.
    EXPECT_TRUE(GameController::CoinsSpend(250));
    EXPECT_EQ(GameController::Coins(), 0);
    GameController::CoinsAdd(10);
    coins.clear();
    PlantSentinel(ProgressFile());
    EXPECT_FALSE(GameController::CoinsSpend(11));
    EXPECT_EQ(GameController::Coins(), 10);
    EXPECT_TRUE(coins.empty());
    EXPECT_TRUE(Untouched(ProgressFile()));
}

TEST_F(GameControllerTest, UnchangedBalanceRaisesNothingAndWritesNothing) {
    GameController::CoinsAdd(40);
    coins.clear();
    PlantSentinel(ProgressFile());
    // Spending nothing counts as a success, although it neither raises an event nor saves.
    EXPECT_TRUE(GameController::CoinsSpend(0));
    GameController::CoinsAdd(0);
    EXPECT_TRUE(coins.empty());
    EXPECT_TRUE(Untouched(ProgressFile()));
    EXPECT_EQ(GameController::Coins(), 40);
}

TEST_F(GameControllerTest, PricesClimbTheSameLadderForWeaponsAndBoosters) {
    // No balance record loaded: the default record prices the shop.
    ASSERT_FALSE(BalanceMaster::data);
    // Ids 0-2 are weapons and 3-6 boosters. The first of each group is free and the ladder starts
    // again at id 3, climbing by 150 from 270.
    const int defaults[] = {0, 270, 420, 0, 270, 420, 570};
    for (int id = 0; id < 7; ++id) EXPECT_EQ(GameController::GetItemPrice(id), defaults[id]) << id;

    BalanceData custom;
    custom.itemPriceStart = 10;
    custom.itemPriceProgression = 5;
    // Prices follow the record at the time of the call, with no new Init. Step k above the free
    // item costs 10 + 5k, so id 6, the third step of the boosters, costs 25.
    BalanceMaster::data = custom;
    const int priced[] = {0, 15, 20, 0, 15, 20, 25};
    for (int id = 0; id < 7; ++id) EXPECT_EQ(GameController::GetItemPrice(id), priced[id]) << id;
}

TEST_F(GameControllerTest, BuyMarksTheSlotAndSavesEvenWhenOwned) {
    EXPECT_TRUE(GameController::IsBought(0));
    EXPECT_TRUE(GameController::IsBought(3));
    EXPECT_FALSE(GameController::IsBought(1));

    GameController::Buy(1);
    EXPECT_TRUE(GameController::IsBought(1));
    EXPECT_EQ(StoredProgress().PurchasedItems, (ProgressData::Slots{true, true, false, true, false, false, false}));

    // The second purchase writes the same slots as the first, so only the sentinel can show that a
    // save took place.
    PlantSentinel(ProgressFile());
    GameController::Buy(1);
    EXPECT_FALSE(Untouched(ProgressFile())) << "buying an owned slot saves again";
    EXPECT_EQ(StoredProgress().PurchasedItems, (ProgressData::Slots{true, true, false, true, false, false, false}));
    // Buy raises no balance event: paying is a separate CoinsSpend call.
    EXPECT_TRUE(coins.empty());
}

TEST_F(GameControllerTest, SlotsOutsideTheShopAreRefused) {
    PlantSentinel(ProgressFile());
    // Valid slots are 0-6. The list takes the neighbour on each side and the extremes of int,
    // where index arithmetic would overflow.
    for (int slot : {-1, 7, 100, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(GameController::IsBought(slot)) << slot;
        GameController::Buy(slot);
        EXPECT_FALSE(GameController::IsBought(slot)) << slot;
    }
    EXPECT_TRUE(Untouched(ProgressFile()));
}

TEST_F(GameControllerTest, AFailedSaveKeepsTheNewValuesAndReportsOnce) {
    // The save folder turns into a plain file: nothing can be written under it.
    std::filesystem::remove_all(SaveDir());
    WriteFile(SaveDir(), kSentinel);
    log_.Clear();

    GameController::CoinsAdd(30);
    EXPECT_EQ(GameController::Coins(), 30);
    // The event is raised although the save failed, so listeners stay in step with the balance in
    // memory.
    EXPECT_EQ(coins, (std::vector<std::pair<int, int>>{{30, 30}}));
    EXPECT_EQ(Errors(), 1u);

    GameController::Buy(2);
    EXPECT_TRUE(GameController::IsBought(2));
    // The count runs on from the CoinsAdd above: one error for each failed save.
    EXPECT_EQ(Errors(), 2u);
}

TEST_F(GameControllerTest, ARestartRestoresProgressButNotStateOrSelections) {
    // The controller is already initialised and does not see this file until StartUp below.
    // Nothing before the reset may save, or it would overwrite the planted record.
    WriteFile(ProgressFile(), ReadVector("progress-level7.bin"));
    GameController::StartGame();
    GameController::SelectedWeapon = WeaponTypes::Rifle;
    GameController::SelectedBooster = BoosterTypes::Acid;

    Engine::Statics::ResetAll();  // a new process
    StartUp();
    EXPECT_EQ(GameController::GameState(), GameStates::Pre);
    EXPECT_EQ(GameController::SelectedWeapon, WeaponTypes::None);
    EXPECT_EQ(GameController::SelectedBooster, BoosterTypes::None);
    EXPECT_EQ(GameController::LevelIndex(), 7);
    EXPECT_EQ(GameController::Coins(), 1234);
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_EQ(GameController::IsBought(slot), slot == 0 || slot == 1 || slot == 3) << slot;
    EXPECT_EQ(ReadFile(ProgressFile()), ReadVector("progress-level7.bin")) << "loading must not rewrite the file";
}

TEST_F(GameControllerTest, NegativeStoredValuesStartAtZero) {
    const struct {
        const char* name;
        int level, coins;
        std::size_t lines;
    } cases[] = {
        {"negative coins", 4, -500, 1},
        {"negative level", -3, 70, 1},
        {"both", INT_MIN, -1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Statics::ResetAll();
        SaveLoad::Init();
        // SaveProgress is used to plant the negative values. The reset after it drops the store's
        // copy, so StartUp has to load them from the file.
        SaveLoad::SaveProgress(ProgressData(c.level, c.coins, ProgressData::DefaultPurchasedItems));
        Engine::Statics::ResetAll();
        log_.Clear();
        StartUp();
        EXPECT_EQ(GameController::LevelIndex(), std::max(c.level, 0));
        EXPECT_EQ(GameController::Coins(), std::max(c.coins, 0));
        // One line for each negative field: level 4 with -500 coins gives one line and keeps the
        // level, while two negative fields give two.
        EXPECT_EQ(log_.Count(Engine::LogLevel::Error, "Saved progress holds a negative"), c.lines);
    }
}
