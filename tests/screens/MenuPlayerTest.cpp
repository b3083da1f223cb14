// The menu character: taking up the merged weapon, running off once, footsteps.

#include "MenuTestScene.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace MenuTest {
namespace {

using MenuPlayerTest = MenuFixture;

// Pistol, Rifle and Shotgun have the values 0, 1 and 2, which are also the indices into
// playerGuns. None lies outside 0 to 2, so its row expects every gun to be hidden.
TEST_F(MenuPlayerTest, SelectWeaponSetsThePoseAndShowsOnlyThatGunWithItsBooster) {
    struct Case {
        WeaponTypes weapon;
        BoosterTypes booster;
        bool pistol, rifle;
    };
    const Case cases[] = {
        {WeaponTypes::Pistol, BoosterTypes::Ice, true, false},
        {WeaponTypes::Rifle, BoosterTypes::Fire, false, true},
        {WeaponTypes::Shotgun, BoosterTypes::Acid, false, true},  // held like the rifle
        {WeaponTypes::None, BoosterTypes::None, false, false},
    };
    // One scene serves all rows, so each row also proves that the pose and gun of the row before
    // were cleared.
    LoadMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE("weapon " + std::to_string(static_cast<int>(c.weapon)));
        menu.player->SelectWeapon(c.weapon, c.booster);
        EXPECT_EQ(menu.playerAnimator->GetBool("Pistol"), c.pistol);
        EXPECT_EQ(menu.playerAnimator->GetBool("Rifle"), c.rifle);
        for (int w = 0; w < 3; ++w) {
            Trevane::MenuWeapon* gun = menu.playerGuns[w];
            EXPECT_EQ(gun->GetGameObject().ActiveSelf(), w == static_cast<int>(c.weapon)) << "gun " << w;
            // Every gun carries the booster, shown or not, so a later switch shows it right.
            for (int b = 0; b < 4; ++b)
                EXPECT_EQ(gun->boosters[b]->ActiveSelf(), b == static_cast<int>(c.booster)) << w << "/" << b;
        }
    }
}

TEST_F(MenuPlayerTest, RunSetsTheTriggerOnceAndEasesUpToSpeedAlongForward) {
    LoadMenu();
    Engine::Transform& body = menu.player->GetTransform();
    // Turned this way, a movement along world z instead of the body's own forward would show up in
    // the z check at the end.
    body.SetRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));  // facing +x
    const Engine::Vector3 start = body.Position();

    menu.player->Run();
    // Time for the animator to take up the trigger. PlayerController leads from Running to Stumble
    // on a second trigger, so the state name tells how often it was set.
    Frames(2);
    ASSERT_EQ(menu.playerAnimator->GetCurrentAnimatorStateInfo().name, "Running");
    menu.player->Run();
    Frames(2);
    EXPECT_EQ(menu.playerAnimator->GetCurrentAnimatorStateInfo().name, "Running")
        << "a second Run must not set the trigger again";

    float last = menu.player->CurrentSpeed();
    // 120 frames of 1/60 s make two seconds. The speed may stay level or rise, but may not fall or
    // pass the limit in any frame.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        EXPECT_GE(menu.player->CurrentSpeed(), last);
        EXPECT_LE(menu.player->CurrentSpeed(), menu.player->speed);
        last = menu.player->CurrentSpeed();
    }
    EXPECT_GT(last, 5.9f) << "after two seconds the speed is nearly reached";
    const Engine::Vector3 moved = body.Position() - start;
    // Easing up costs distance, so the bound is well below two seconds at full speed.
    EXPECT_GT(moved.x, 6.0f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f);
}

TEST_F(MenuPlayerTest, StandsStillUntilRunAndFootstepEventsPlayTheEmitter) {
    LoadMenu();
    const Engine::Vector3 start = menu.player->GetTransform().Position();
    Frames(30);
    // Compared exactly, because even a small drift before Run would be wrong.
    EXPECT_EQ(menu.player->GetTransform().Position(), start);
    EXPECT_FALSE(menu.footstepSource->IsPlaying());

    // The test controller's states are added by name alone, so the footstep event is sent by hand.
    menu.player->GetGameObject().SendAnimationEvent("Footstep");
    EXPECT_TRUE(menu.footstepSource->IsPlaying());
}

}  // namespace
}  // namespace MenuTest
