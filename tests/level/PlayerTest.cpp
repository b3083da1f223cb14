// Player: walking the path, stopping for close enemies of its sector only, aiming and firing
// with the joystick, the sector it reports, the HUD it writes and the loss it causes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/platform/AndroidBridgeDesktop.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "kit/Sound.h"
#include "kit/SoundContainer.h"
#include "level/DamageInfo.h"
#include "level/Projectile.h"
#include "level/Weapon.h"
#include "screens/Joy.h"
#include "tests/level/PlayerTestScene.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Olvesk::GameKit::BoosterTypes;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;
using Olvesk::GameKit::Joy;
using Trevane::DamageInfo;
using Trevane::GameUI;
using Trevane::LevelController;
using Trevane::Player;
using Trevane::Weapon;

constexpr float Frame = 1.0f / 60.0f;

class PlayerTest : public PlayerTestScene::Fixture {
protected:
    void SetUp() override {
        PlayerTestScene::Fixture::SetUp();
        BuildScene();
    }

    // The level scene in state Game: a screen with its joystick and HUD images, a controller
    // that only publishes the sector (disabled: it neither builds nor declares a win), a
    // pistol that can shoot, and a player on a straight path along +z.
    void BuildScene() {
        GameController::StartGame();

        GameObject* screen = GameObject::Create("Screen");
        ui = screen->AddComponent<GameUI>();
        GameObject* joyObject = GameObject::Create("Joy", &screen->GetTransform());
        joy = joyObject->AddComponent<Joy>();
        joy->movable = &GameObject::Create("Knob", &joyObject->GetTransform())->GetTransform();
        ui->joy = joy;
        ui->damageIndicator = GameObject::Create("Damage", &screen->GetTransform())->AddComponent<Engine::Image>();
        ui->healthbar = GameObject::Create("Health", &screen->GetTransform())->AddComponent<Engine::Image>();

        level = GameObject::Create("Level")->AddComponent<LevelController>();
        level->SetEnabled(false);

        player = MakePlayer({0, -0.5f, 0});
        GameObject* pivot = GameObject::Create("CamPivot", &player->GetTransform());
        player->camPivot = &pivot->GetTransform();

        GameObject* gun = GameObject::Create("Pistol", &player->GetTransform());
        pistol = gun->AddComponent<Weapon>();
        pistol->muzzle = &gun->GetTransform();
        GameObject* shot = Engine::Templates::Create("Shot");
        pistol->projectiles.push_back(shot->AddComponent<Trevane::Projectile>());
        GameObject* rifleObject = GameObject::Create("Rifle", &player->GetTransform());
        Weapon* rifle = rifleObject->AddComponent<Weapon>();
        player->weapons = {pistol, rifle};

        player->SetPath({{0, -0.5f, 0}, {0, -0.5f, 40}});
    }

    // A finger held on the joystick, pushed by (dx, dy) pixels from its centre.
    void Hold(float dx = 0.0f, float dy = 0.0f) {
        Engine::PointerEventData data;
        data.position = {dx, dy};
        joy->OnPointerDown(data);
        if (dx != 0.0f || dy != 0.0f) {
            joy->OnBeginDrag(data);
            joy->OnDrag(data);
        }
    }

    void RunHolding(int frames, float dx = 0.0f, float dy = 0.0f, float dt = Frame) {
        for (int i = 0; i < frames; ++i) {
            Hold(dx, dy);
            app->Step(dt);
        }
    }

    void Hurt(float damage) { player->Damage(DamageInfo(damage, BoosterTypes::None, Vector3())); }

    Vector3 Pos() const { return player->GetTransform().Position(); }

    GameUI* ui = nullptr;
    Joy* joy = nullptr;
    LevelController* level = nullptr;
    Player* player = nullptr;
    Weapon* pistol = nullptr;
};

TEST_F(PlayerTest, OnlyCloseEnemiesOfTheCurrentSectorStopTheWalkAndLetItFire) {
    struct Case {
        const char* what;
        float distance;
        int sector;
        bool close;
    };
    const Case cases[] = {
        {"current sector, exactly 5.5 away", 5.5f, 0, true},
        {"current sector, just out of reach", 5.6f, 0, false},
        {"another sector, very near", 1.0f, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Beside the path: walking along +z only takes the player farther away.
        MakeEnemy({c.distance, -0.5f, 0}, c.sector);
        level->SetCurrentSector(0);

        RunHolding(60);  // 1 s: the walk may start after 0.5 s

        EXPECT_EQ(Player::EnemiesClose(), c.close);
        EXPECT_EQ(Pos().z > 0.5f, !c.close) << "z = " << Pos().z;
        EXPECT_EQ(pistol->nextFire > 0.0f, c.close) << "fired";
    }
}

TEST_F(PlayerTest, TurnsTowardTheNearestEnemyWithin1000OrElseTheNextWaypoint) {
    struct Case {
        float enemyX;
        bool facesEnemy;
    };
    for (const Case& c : {Case{50.0f, true}, Case{2000.0f, false}}) {
        SCOPED_TRACE(c.enemyX);
        TearDown();
        SetUp();
        const Vector3 enemyPos(c.enemyX, -0.5f, 0);
        MakeEnemy(enemyPos, 0);
        player->GetTransform().SetForward({-1, 0, 0});

        app->Run(240);

        const Vector3 expected = c.facesEnemy ? (enemyPos - Pos()).Normalized() : Vector3(0, 0, 1);
        EXPECT_GT(Vector3::Dot(player->GetTransform().Forward(), expected), 0.99f);
        EXPECT_FALSE(Player::EnemiesClose());
    }
}

TEST_F(PlayerTest, WalksAtItsSpeedOnlyHalfASecondAfterTheSceneLoads) {
    app->Run(27);  // 0.45 s
    EXPECT_FLOAT_EQ(Pos().z, 0.0f);
    EXPECT_EQ(player->WaypointIndex(), 0);

    app->Run(63);  // to 1.5 s
    EXPECT_NEAR(Pos().z, player->speed * (Engine::Time::GameTime() - Player::WalkStartDelay), 0.1f);
    EXPECT_FLOAT_EQ(Pos().x, 0.0f);
    EXPECT_FLOAT_EQ(Pos().y, -0.5f);
}

TEST_F(PlayerTest, StaysOnTheLastWaypoint) {
    player->SetPath({{0, -0.5f, 0}, {0, -0.5f, 1}, {1, -0.5f, 1}});
    app->Run(300);
    EXPECT_EQ(player->WaypointIndex(), 2);
    const Vector3 end = Pos();
    EXPECT_NEAR(end.x, 1.0f, 1e-3f);
    EXPECT_NEAR(end.z, 1.0f, 1e-3f);
    app->Run(120);
    EXPECT_EQ(player->WaypointIndex(), 2);
    EXPECT_NEAR(Vector3::Distance(Pos(), end), 0.0f, 1e-4f);
}

TEST_F(PlayerTest, NeverOvershootsAWaypointEvenWhenFast) {
    // 50 units/s moves 1 unit per step: without a limit it would swing around the waypoint.
    player->speed = 50.0f;
    player->SetPath({{0, -0.5f, 0}, {0, -0.5f, 2.5f}, {3, -0.5f, 2.5f}});
    app->Run(90);
    EXPECT_EQ(player->WaypointIndex(), 2);
    EXPECT_NEAR(Pos().x, 3.0f, 1e-3f);
    EXPECT_NEAR(Pos().z, 2.5f, 1e-3f);
}

TEST_F(PlayerTest, SectorDependsOnTheDistanceToTheWaypointWalkedTo) {
    app->Run(40);
    ASSERT_EQ(player->WaypointIndex(), 1);  // walking to (0, -0.5, 40)
    struct Case {
        float distance;
        int sector;
    };
    for (const Case& c : {Case{0.0f, 0}, Case{7.9f, 0}, Case{8.0f, -1}, Case{30.0f, -1}}) {
        player->GetTransform().SetPosition({0, -0.5f, 40.0f - c.distance});
        EXPECT_EQ(player->GetSector(), c.sector) << c.distance;
    }
}

TEST_F(PlayerTest, HudShowsTheHealthLeft) {
    struct Case {
        float damage;  // this step's hit
        float alpha, fill;
    };
    for (const Case& c : {Case{0, 0.0f, 1.0f}, Case{50, 0.25f, 0.5f}, Case{25, 0.375f, 0.25f}}) {
        Hurt(c.damage);
        app->Step(Frame);
        EXPECT_FLOAT_EQ(ui->damageIndicator->color.a, c.alpha) << c.damage;
        EXPECT_FLOAT_EQ(ui->damageIndicator->color.r, 1.0f);
        EXPECT_FLOAT_EQ(ui->healthbar->fillAmount, c.fill) << c.damage;
    }
}

TEST_F(PlayerTest, AKillingHitVibratesSaysPainAndLosesOnce) {
    std::vector<std::uint32_t> rumbles;
    Engine::AndroidBridgeDesktop phone({}, [&](float, std::uint32_t ms) { rumbles.push_back(ms); });
    Engine::AndroidBridge::SetCurrent(&phone);
    // The haptics service keeps references from the phone: give them back while it exists.
    struct PhoneGuard {
        ~PhoneGuard() {
            Olvesk::GameKit::Haptic::ResetStatics();
            Engine::AndroidBridge::SetCurrent(nullptr);
        }
    } guard;

    Olvesk::GameKit::Sound pain;
    pain.id = "pain";
    pain.delay = 10.0f;  // the cooldown tells that it started
    pain.clips.push_back(Engine::AudioClip::Create("pain", 4, 1, 44100, {0, 0, 0, 0}));
    player->soundContainer = player->GetGameObject().AddComponent<Olvesk::GameKit::SoundContainer>(
        std::vector<Olvesk::GameKit::Sound>{pain});

    int losses = 0;
    GameController::onGameStateChanged.Add([&](GameStates s) { losses += s == GameStates::Lost; });
    app->Step(Frame);

    Hurt(150.0f);
    EXPECT_EQ(rumbles, std::vector<std::uint32_t>{20});
    EXPECT_GT(player->soundContainer->Sounds()[0].cooldown, 0.0f);
    EXPECT_EQ(GameController::GameState(), GameStates::Lost);
    EXPECT_FALSE(pistol->GetGameObject().ActiveSelf());

    Hurt(150.0f);
    app->Run(5);
    EXPECT_EQ(losses, 1);

    // A rebuild in place brings the weapon back and makes the next attempt losable again.
    player->ResetForLevel();
    EXPECT_TRUE(pistol->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(player->HP(), player->maxHP);
    GameController::RestartGame();
    GameController::StartGame();
    Hurt(150.0f);
    EXPECT_EQ(losses, 2);
}

TEST_F(PlayerTest, JoystickTurnsPerFrameAndThePitchStaysInItsLimits) {
    MakeEnemy({0, -0.5f, 3}, 0);  // close: the screen lets the joystick work
    app->Step(Frame);
    ASSERT_TRUE(Player::EnemiesClose());

    // Full right: 0.3 degrees of yaw per frame, whatever the frame time; no pitch.
    const float yaw = player->GetTransform().EulerAngles().y;
    RunHolding(10, Joy::DefaultMaxDist, 0.0f, 1.0f / 30.0f);
    EXPECT_NEAR(player->GetTransform().EulerAngles().y - yaw, 10 * 0.3f, 1e-3f);
    EXPECT_NEAR(player->AngleX(), 0.0f, 1e-4f);

    // Full up: the pitch drops 0.3 degrees per frame down to its lower limit.
    RunHolding(10, 0.0f, Joy::DefaultMaxDist);
    EXPECT_NEAR(player->AngleX(), 360.0f - 10 * 0.3f, 1e-3f);
    RunHolding(200, Joy::DefaultMaxDist, Joy::DefaultMaxDist);
    EXPECT_NEAR(player->AngleX(), 330.0f, 1e-3f);  // camAngles.x = -30
    const Vector3 pitch = player->camPivot->LocalRotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(pitch.y, std::sin(30.0f * 3.14159265f / 180.0f), 1e-3f);  // -30 pitch looks up
}

}  // namespace
