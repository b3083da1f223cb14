// One whole round of the game, headless, as a player would play it with the mouse: the title
// card, the shop (buy with seeded coins, choose, merge, Next), the level (Play if the start
// panel shows, then hold the joystick and steer it onto the nearest enemy on screen),
// the win and Next back to the menu. The level is played by the harness's bot. No error line
// may appear on the way.

#include <cmath>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/ScenesBuildList.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "harness/BotRun.h"
#include "kit/UtilsCamera.h"
#include "level/Enemy.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "screens/GameUI.h"
#include "screens/Joy.h"
#include "screens/MenuGUI.h"

namespace ContentTest {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Olvesk::GameKit::BoosterTypes;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;
using Olvesk::GameKit::WeaponTypes;
using Trevane::Content::ScenesBuildList;

class GameFlowTest : public ContentFixture {
protected:
    // Frames until cond holds or the budget runs out; true when it held.
    template <class Cond>
    bool RunUntil(Cond cond, int budget) {
        return Session().StepUntil(cond, budget);
    }

    GameObject& Element(const char* name) {
        GameObject* obj = GameObject::Find(name);
        EXPECT_NE(obj, nullptr) << name;
        return *obj;
    }
};

TEST_F(GameFlowTest, FromTheTitleThroughTheShopToAWonLevelAndBack) {
    const int rifle = static_cast<int>(WeaponTypes::Rifle);
    const int acid = 3 + static_cast<int>(BoosterTypes::Acid);
    SaveProgress(0, 1000);
    Start(ScenesBuildList::kStart);

    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == ScenesBuildList::kMenu; }, 400));
    Run(45);  // the cover fades away and lets touches through

    // Shop: buy the rifle and the acid booster, then choose them (a second click selects).
    const int riflePrice = GameController::GetItemPrice(rifle);
    const int acidPrice = GameController::GetItemPrice(acid);
    ASSERT_FALSE(GameController::IsBought(rifle));
    ASSERT_FALSE(GameController::IsBought(acid));
    Tap(Element("Item1"));
    EXPECT_TRUE(GameController::IsBought(rifle));
    EXPECT_EQ(GameController::Coins(), 1000 - riflePrice);
    Tap(Element("Item6"));
    EXPECT_TRUE(GameController::IsBought(acid));
    EXPECT_EQ(GameController::Coins(), 1000 - riflePrice - acidPrice);
    Tap(Element("Item1"));
    Tap(Element("Item6"));
    Trevane::MenuGUI* menu = Trevane::MenuGUI::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->SelectedWeapon(), WeaponTypes::Rifle);
    EXPECT_EQ(menu->SelectedBooster(), BoosterTypes::Acid);

    Run(1);
    Tap(Element("Merge"));
    ASSERT_TRUE(RunUntil([&] { return GameObject::Find("Next") != nullptr; }, 240)) << "Next after the merge";
    Tap(Element("Next"));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == ScenesBuildList::kLevel; }, 120));
    EXPECT_EQ(GameController::SelectedWeapon, WeaponTypes::Rifle);
    EXPECT_EQ(GameController::SelectedBooster, BoosterTypes::Acid);

    // Level: entered from the menu the game is already on; Play only if the start panel shows.
    Run(45);
    if (GameObject* play = GameObject::Find("Play")) Tap(*play);
    ASSERT_EQ(GameController::GameState(), GameStates::Game);
    auto* ui = Trevane::GameUI::Instance();
    ASSERT_NE(ui, nullptr);
    Olvesk::GameKit::Joy* joy = ui->Joy();
    ASSERT_NE(joy, nullptr);
    // The knob rests in the middle of its base, inside the touch area (bottom centre).
    const Vector2 knob = Centre(joy->movable->GetGameObject());
    const Vector2 base = Centre(joy->background->GetGameObject());
    EXPECT_LT(Vector2::Distance(knob, base), 1.0f);
    EXPECT_NEAR(base.x, kWidth * 0.5f, 1.0f);
    EXPECT_LT(base.y, kHeight * 0.5f);
    const int coinsAtStart = GameController::Coins();
    const std::size_t enemies = Trevane::Enemy::Enemies().size();
    ASSERT_GT(enemies, 0u);

    // The harness's bot plays the level with the pair it was given.
    Trevane::Harness::Bot bot({.seed = 1, .attempts = 1, .weapon = WeaponTypes::Rifle, .booster = BoosterTypes::Acid});
    EXPECT_EQ(Trevane::Harness::RunBot(Session(), bot, 6000), Trevane::Harness::BotEnd::Finished);
    ASSERT_EQ(bot.Attempts().size(), 1u);
    EXPECT_EQ(bot.Attempts()[0].level, 0);
    EXPECT_EQ(bot.Attempts()[0].weapon, WeaponTypes::Rifle);
    EXPECT_EQ(bot.Attempts()[0].booster, BoosterTypes::Acid);

    const Trevane::LevelController* level = Trevane::LevelController::instance();
    ASSERT_NE(level, nullptr);
    EXPECT_GT(level->Enemies, 0) << "at least one kill";
    EXPECT_GT(GameController::Coins(), coinsAtStart) << "kills pay";
    EXPECT_EQ(GameController::Coins(), coinsAtStart + level->CoinsEarned());
    ASSERT_EQ(GameController::GameState(), GameStates::Won)
        << "kills " << level->Enemies << " of " << enemies << ", player hp " << Trevane::Player::Instance()->HP();
    EXPECT_EQ(GameController::LevelIndex(), 1);
    EXPECT_EQ(level->Enemies, static_cast<int>(enemies));
    EXPECT_EQ(bot.Attempts()[0].kills, level->Enemies);
    EXPECT_TRUE(bot.Attempts()[0].won);

    // The end panel's Next goes back to the menu, which shows the new level.
    Run(2);
    Tap(Element("Next"));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == ScenesBuildList::kMenu; }, 240));
    Run(2);
    EXPECT_EQ(GameController::GameState(), GameStates::Pre);
    EXPECT_EQ(ErrorLines(), "");
}

}  // namespace
}  // namespace ContentTest
