// The menu screen: its first frame, the selection rows, the Merge / Next visibility through a
// whole merge, leaving for the level, and the feedback of its buttons.

#include "MenuTestScene.h"

namespace MenuTest {
namespace {

using MenuScreen = MenuFixture;

// Returns the interactable flags in id order, so that a whole row can be compared in one check.
std::vector<bool> Pressable(const std::vector<Engine::Button*>& row) {
    std::vector<bool> out;
    for (auto* b : row) out.push_back(b->interactable);
    return out;
}

TEST_F(MenuScreen, FirstFrameResetsStateAndShowsBalanceAndLevel) {
    // The flow already runs after SetUp, so coins and level can be prepared before the menu
    // exists. Two won games raise the level index from 0 to 2, and the label shows index plus one.
    GameController::CoinsAdd(345);
    GameController::StartGame();
    GameController::GameOver(true);
    GameController::StartGame();
    GameController::GameOver(true);  // level index 2
    // Makes sure the state is not Pre beforehand; otherwise the reset check below would prove
    // nothing.
    ASSERT_EQ(GameController::GameState(), GameStates::Won);

    LoadMenu();

    EXPECT_EQ(GameController::GameState(), GameStates::Pre);
    EXPECT_EQ(menu.coins->text, "345");
    EXPECT_EQ(menu.level->text, "LEVEL 3");
    // BuildMenu leaves both buttons active, so it is the first frame that must have hidden them.
    EXPECT_FALSE(menu.mergeButton->ActiveSelf());
    EXPECT_FALSE(menu.nextButton->ActiveSelf());
    EXPECT_EQ(Trevane::MenuGUI::Instance(), menu.gui);
    EXPECT_EQ(menu.gui->SelectedWeapon(), WeaponTypes::None);
    EXPECT_EQ(menu.gui->SelectedBooster(), BoosterTypes::None);

    // 345 + 5 is read back without running a frame, so only the coin event can have updated the
    // label.
    GameController::CoinsAdd(5);
    EXPECT_EQ(menu.coins->text, "350") << "the label follows every coin change at once";
}

TEST_F(MenuScreen, ChoosingAndPressingAgainTogglesTheRow) {
    LoadMenu();

    menu.gui->SelectWeapon(1);
    EXPECT_EQ(menu.gui->SelectedWeapon(), WeaponTypes::Rifle);
    // The held button stays pressable so that a second press can release it; the others are locked
    // until then.
    EXPECT_EQ(Pressable(menu.weaponButtons), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(menu.weaponDescription->text, "Rifle");

    menu.gui->SelectWeapon(1);
    EXPECT_EQ(menu.gui->SelectedWeapon(), WeaponTypes::None);
    EXPECT_EQ(Pressable(menu.weaponButtons), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(menu.weaponDescription->text, "");

    // A choice made from code while another is held moves the choice.
    menu.gui->SelectBooster(0);
    // Going from 0 to 3 replaces the choice in one call. Only button 3 may be pressable
    // afterwards.
    menu.gui->SelectBooster(3);
    EXPECT_EQ(menu.gui->SelectedBooster(), BoosterTypes::Acid);
    EXPECT_EQ(Pressable(menu.boosterButtons), (std::vector<bool>{false, false, false, true}));

    // A non-pressable button ignores a touch: the held choice stays.
    menu.boosterButtons[0]->Press();
    // Booster 0 is owned from the start, so only its interactable flag can have stopped the press.
    EXPECT_EQ(menu.gui->SelectedBooster(), BoosterTypes::Acid);
}

TEST_F(MenuScreen, DescriptionsNameTheChoice) {
    LoadMenu();
    const char* weapons[] = {"Pistol", "Rifle", "Shotgun"};
    for (int i = 0; i < 3; ++i) {
        // Each id differs from the one held, so every call moves the choice and none toggles it
        // off.
        menu.gui->SelectWeapon(i);
        EXPECT_EQ(menu.weaponDescription->text, weapons[i]);
    }
    // Each booster text is two lines: the element above the word Booster.
    const char* boosters[] = {"Fire\nBooster", "Ice\nBooster", "Dirt\nBooster", "Acid\nBooster"};
    for (int i = 0; i < 4; ++i) {
        menu.gui->SelectBooster(i);
        EXPECT_EQ(menu.boosterDescription->text, boosters[i]);
    }
}

TEST_F(MenuScreen, IdOutsideTheRowIsRefusedWithOneLine) {
    LoadMenu();
    // A valid choice is held first, to show that a refused id neither clears nor moves it.
    menu.gui->SelectWeapon(2);
    ForgetFeedback();

    for (int id : {-1, 3, 99}) menu.gui->SelectWeapon(id);
    // The booster row has four entries, so 3 is valid here and 4 is the first id past the end,
    // while the weapon row already ends at 2.
    for (int id : {-1, 4}) menu.gui->SelectBooster(id);

    EXPECT_EQ(menu.gui->SelectedWeapon(), WeaponTypes::Shotgun);
    EXPECT_EQ(menu.gui->SelectedBooster(), BoosterTypes::None);
    EXPECT_EQ(Pressable(menu.weaponButtons), (std::vector<bool>{false, false, true}));
    // Three refused weapon ids and two refused booster ids, one error line each.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 5u);
    EXPECT_TRUE(log.Contains("MenuGUI: no weapon with id 3"));
    EXPECT_TRUE(Vibrations().empty());
}

TEST_F(MenuScreen, MergeAndNextVisibilityThroughAWholeMerge) {
    LoadMenu();
    menu.gui->SelectWeapon(0);
    // The buttons' visibility is worked out in the frame update, so a frame must pass after each
    // choice before it is checked.
    Frames(1);
    EXPECT_FALSE(menu.mergeButton->ActiveSelf()) << "a booster is still missing";

    menu.gui->SelectBooster(1);
    Frames(1);
    EXPECT_TRUE(menu.mergeButton->ActiveSelf());
    EXPECT_FALSE(menu.nextButton->ActiveSelf());

    menu.gui->Merge();
    EXPECT_TRUE(menu.gui->Merged());
    // The weapon is merged at 2.2 s, but the sequence runs for 3 s. At 2.9 s Next must still wait,
    // although Merged() has been true since the call.
    Seconds(2.9f);
    EXPECT_TRUE(menu.effect->Playing());
    EXPECT_TRUE(menu.mergeButton->ActiveSelf());
    EXPECT_FALSE(menu.nextButton->ActiveSelf());

    // 2.9 + 0.15 = 3.05 s, just past the end of the sequence.
    Seconds(0.15f);
    ASSERT_FALSE(menu.effect->Playing());
    EXPECT_TRUE(menu.nextButton->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(menu.mergeButton->ActiveSelf()) << "Merge goes once Next is up";

    // A change of choice after the merge asks for a new merge.
    menu.gui->SelectBooster(2);
    Frames(1);
    EXPECT_FALSE(menu.gui->Merged());
    EXPECT_FALSE(menu.nextButton->ActiveSelf());
    Frames(1);  // Merge reads Next as the frame before left it
    EXPECT_TRUE(menu.mergeButton->ActiveSelf());

    menu.gui->Next();  // the pair was not merged: refused
    EXPECT_EQ(GameController::GameState(), GameStates::Pre);
    EXPECT_TRUE(log.Contains("MenuGUI: Next needs a merged weapon and booster"));
    // The level loads between 1.0 and 1.2 s after an accepted Next, so by 1.5 s a wrongly accepted
    // one would have been counted.
    Seconds(1.5f);
    EXPECT_EQ(levelLoads, 0);
}

TEST_F(MenuScreen, MergeDoneHandsTheMergedWeaponToTheCharacter) {
    LoadMenu();
    menu.gui->SelectWeapon(2);
    menu.gui->SelectBooster(3);
    menu.gui->Merge();

    // The two waits bracket the merge moment at 2.2 s: 2.1 s is before it and 2.25 s after it. The
    // Shotgun uses the Rifle pose.
    Seconds(2.1f);
    EXPECT_FALSE(menu.playerAnimator->GetBool("Rifle")) << "not before the merge moment";
    Seconds(0.15f);
    EXPECT_TRUE(menu.playerAnimator->GetBool("Rifle"));
    EXPECT_FALSE(menu.playerAnimator->GetBool("Pistol"));
    for (int w = 0; w < 3; ++w) EXPECT_EQ(menu.playerGuns[w]->GetGameObject().ActiveSelf(), w == 2) << w;
    EXPECT_TRUE(menu.playerGuns[2]->boosters[3]->ActiveSelf());
    EXPECT_FALSE(menu.playerGuns[2]->boosters[0]->ActiveSelf());
}

TEST_F(MenuScreen, NextStartsTheGameWithTheChoiceAndLoadsTheLevelAfterTheDelay) {
    LoadMenu();
    menu.gui->SelectWeapon(1);
    menu.gui->SelectBooster(2);
    menu.gui->Merge();
    // Next needs the sequence to be over, and 3.1 s is past its 3 s.
    Seconds(3.1f);
    ASSERT_TRUE(menu.nextButton->ActiveSelf());
    ForgetFeedback();

    menu.gui->Next();

    // No frame runs between Next and the checks up to the first wait, so all these effects must
    // happen within the call itself.
    EXPECT_EQ(PlayingSound(), "click");
    EXPECT_EQ(Vibrations(), (std::vector<std::pair<long long, int>>{{10, 10}}));
    EXPECT_FALSE(menu.holder->ActiveSelf());
    EXPECT_TRUE(menu.fade->Showing());
    EXPECT_TRUE(menu.player->Running());
    EXPECT_EQ(GameController::GameState(), GameStates::Game);
    EXPECT_EQ(GameController::SelectedWeapon, WeaponTypes::Rifle);
    EXPECT_EQ(GameController::SelectedBooster, BoosterTypes::Dirt);

    // Together the two waits place the load later than 1.0 s and no later than about 1.2 s after
    // Next.
    Seconds(1.0f);
    EXPECT_EQ(levelLoads, 0);
    Seconds(0.2f);
    EXPECT_EQ(levelLoads, 1);
    // The menu scene is gone from here on and the pointers in menu are stale, so the remaining
    // checks read static state only.
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(Trevane::MenuGUI::Instance(), nullptr) << "cleared when the menu went away";
    EXPECT_EQ(GameController::SelectedWeapon, WeaponTypes::Rifle) << "the choice reaches the level";
    // A menu's first frame would set the state back to Pre; the level must leave the running game
    // alone.
    EXPECT_EQ(GameController::GameState(), GameStates::Game);
}

TEST_F(MenuScreen, ButtonFeedbackPlaysItsSoundAndVibratesUnlessSwitchedOff) {
    LoadMenu();
    ForgetFeedback();
    menu.gui->Cash();
    EXPECT_EQ(PlayingSound(), "cash");
    EXPECT_EQ(Vibrations(), (std::vector<std::pair<long long, int>>{{10, 10}}));

    ForgetFeedback();
    // Only the vibration is switched off, so the click must still sound. Checking all calls, not
    // just the timed vibrations, proves that nothing at all reaches the phone.
    Olvesk::GameKit::Settings::SetVibration(false);
    menu.gui->Click();
    EXPECT_EQ(PlayingSound(), "click");
    EXPECT_TRUE(phone.Calls().empty());
}

TEST_F(MenuScreen, DisabledScreenStopsListening) {
    LoadMenu();
    menu.gui->SetEnabled(false);
    EXPECT_EQ(Trevane::MenuGUI::Instance(), nullptr);
    GameController::CoinsAdd(40);
    // The label keeps the 0 from the first frame although the balance is now 40.
    EXPECT_EQ(menu.coins->text, "0");

    // Direct calls still work on a disabled component, so a merge can be started. 2.5 s is past
    // the merge moment at 2.2 s, so the character would have its pose by now if the screen were
    // listening.
    menu.gui->SelectWeapon(0);
    menu.gui->SelectBooster(0);
    menu.gui->Merge();
    Seconds(2.5f);
    EXPECT_FALSE(menu.playerAnimator->GetBool("Pistol")) << "mergeDone no longer reaches the screen";

    menu.gui->SetEnabled(true);
    EXPECT_EQ(Trevane::MenuGUI::Instance(), menu.gui);
    GameController::CoinsAdd(2);
    // 40 + 2: the label shows the whole balance, including the coins that arrived while the screen
    // was disabled.
    EXPECT_EQ(menu.coins->text, "42");
}

}  // namespace
}  // namespace MenuTest
