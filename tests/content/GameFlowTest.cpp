// One whole round of the game, headless, as a player would play it with the mouse: the title
// card, the shop (buy with seeded coins, choose, merge, Next), the level (Play if the start
// panel shows, then hold the joystick and steer it onto the nearest enemy of the building),
// the win and Next back to the menu. No error line may appear on the way.

#include <cmath>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/ScenesBuildList.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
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
using Engine::PointerPhase;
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
        for (int i = 0; i < budget; ++i) {
            if (cond()) return true;
            Run(1);
        }
        return cond();
    }

    GameObject& Element(const char* name) {
        GameObject* obj = GameObject::Find(name);
        EXPECT_NE(obj, nullptr) << name;
        return *obj;
    }

    // The nearest living enemy of the sector the level is fighting in, or none.
    static Trevane::Enemy* Target(const Vector3& from) {
        const Trevane::LevelController* level = Trevane::LevelController::instance();
        if (level == nullptr) return nullptr;
        Trevane::Enemy* best = nullptr;
        float bestDistance = 1e9f;
        for (Trevane::Enemy* e : Trevane::Enemy::EnemiesBySector(level->CurrentSector())) {
            const float d = Vector3::Distance(from, e->GetTransform().Position());
            if (d < bestDistance) {
                bestDistance = d;
                best = e;
            }
        }
        return best;
    }

    // Stick deflection in pixels that turns the view by the given degrees this frame: the
    // player turns 0.3 degrees per frame at full deflection, and the stick squares its input.
    static float Deflection(float degrees, float radius) {
        const float v = Engine::Mathf::Clamp(degrees / 0.3f, -1.0f, 1.0f);
        return (v < 0.0f ? -1.0f : 1.0f) * std::sqrt(std::fabs(v)) * radius;
    }

    // One frame of a scripted thumb: while enemies are close, hold the stick and steer the
    // centre of the view onto the target's chest; otherwise let go.
    void PlayFrame(Olvesk::GameKit::Joy& joy, bool& holding) {
        const Vector2 centre = Centre(joy.GetGameObject());
        const Engine::Camera* camera = Olvesk::GameKit::Utils::Helpers::MainCamera();
        Trevane::Player* player = Trevane::Player::Instance();
        Trevane::Enemy* target = camera && player ? Target(player->GetTransform().Position()) : nullptr;
        if (!Trevane::Player::EnemiesClose() || target == nullptr) {
            if (holding) Engine::Input::PushPointer(0, centre, PointerPhase::Ended);
            holding = false;
            Run(1);
            return;
        }
        if (!holding) {
            Engine::Input::PushPointer(0, centre, PointerPhase::Began);
            holding = true;
            Run(1);
            return;
        }
        const Engine::Transform& view = camera->GetTransform();
        const Vector3 aim = target->GetTransform().Position() + Vector3::Up() * 1.1f - view.Position();
        const Vector3 forward = view.Forward();
        const float yawError = Vector3::SignedAngle(Vector3(forward.x, 0, forward.z), Vector3(aim.x, 0, aim.z),
                                                    Vector3::Up());
        const float pitchNow = std::asin(Engine::Mathf::Clamp(forward.y, -1.0f, 1.0f)) * Engine::Mathf::Rad2Deg;
        const float pitchWanted =
            std::asin(Engine::Mathf::Clamp(aim.Normalized().y, -1.0f, 1.0f)) * Engine::Mathf::Rad2Deg;
        // Always past the drag threshold, so the stick keeps reading the finger.
        Vector2 offset{Deflection(yawError, joy.maxDist), Deflection(pitchWanted - pitchNow, joy.maxDist)};
        if (offset.Magnitude() < 8.0f) offset.x += offset.x < 0.0f ? -8.0f : 8.0f;
        Engine::Input::PushPointer(0, centre + offset, PointerPhase::Moved);
        Run(1);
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

    bool holding = false;
    for (int frame = 0; frame < 6000 && GameController::GameState() == GameStates::Game; ++frame)
        PlayFrame(*joy, holding);

    const Trevane::LevelController* level = Trevane::LevelController::instance();
    ASSERT_NE(level, nullptr);
    EXPECT_GT(level->Enemies, 0) << "at least one kill";
    EXPECT_GT(GameController::Coins(), coinsAtStart) << "kills pay";
    EXPECT_EQ(GameController::Coins(), coinsAtStart + level->CoinsEarned());
    ASSERT_EQ(GameController::GameState(), GameStates::Won) << "kills " << level->Enemies << " of " << enemies
                                                            << ", player hp " << Trevane::Player::Instance()->HP();
    EXPECT_EQ(GameController::LevelIndex(), 1);
    EXPECT_EQ(level->Enemies, static_cast<int>(enemies));

    // The end panel's Next goes back to the menu, which shows the new level.
    if (holding) Engine::Input::PushPointer(0, Centre(joy->GetGameObject()), PointerPhase::Ended);
    Run(2);
    Tap(Element("Next"));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == ScenesBuildList::kMenu; }, 240));
    Run(2);
    EXPECT_EQ(GameController::GameState(), GameStates::Pre);
    EXPECT_EQ(ErrorLines(), "");
}

}  // namespace
}  // namespace ContentTest
