// Projectiles: straight flight at constant speed, the per-step sweep that stops on the first
// obstacle (no tunnelling at high speed), the hit effect facing away from the surface, damage
// of its own booster type, and the end of its life without a contact.

#include <vector>

#include "EnemyTestScene.h"

namespace LevelRunTest {
namespace {

class ProjectileTest : public LevelRunScene {
protected:
    Projectile* Fire(Projectile& templ, Vector3 from, Vector3 direction, float damage = 10.0f) {
        Projectile* p = Engine::Instantiate(templ, from, Quaternion::LookRotation(direction));
        p->Set(damage);
        return p;
    }
};

TEST_F(ProjectileTest, FliesStraightAtItsSpeed) {
    Projectile* p = Fire(*ProjectileTemplate(BoosterTypes::Fire, 10.0f), {0, 1, 0}, {1, 0, 0});
    RunFor(1.0f);
    const float flown = Engine::Time::FixedTime() * 10.0f;  // every physics step so far moved it
    EXPECT_NEAR(p->GetTransform().Position().x, flown, 0.21f);
    EXPECT_NEAR(p->GetTransform().Position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(p->GetTransform().Position().z, 0.0f, 1e-5f);
}

TEST_F(ProjectileTest, AWallStopsItWithoutDamageAndGetsAHitEffectFacingAway) {
    // Thin walls and fast shots: the sweep finds the wall even when one step jumps past it.
    const struct {
        const char* name;
        float speed;
        float thickness;
    } cases[] = {{"ordinary", 30.0f, 1.0f}, {"fast shot, thin wall", 600.0f, 0.05f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* wall = MakeWall({0, 1, 8}, {10, 10, c.thickness});
        Engine::Ref<Projectile> shot(Fire(*ProjectileTemplate(BoosterTypes::Fire, c.speed), {0, 1, 0}, {0, 0, 1}));
        for (int frame = 0; frame < 60 && shot; ++frame) Step();
        EXPECT_FALSE(shot) << "gone after its first contact";
        const auto sparks = EffectsNamed("ImpactEffect");
        ASSERT_EQ(sparks.size(), 1u);
        const Transform& spark = sparks[0]->GetTransform();
        EXPECT_NEAR(spark.Position().z, 8.0f - c.thickness / 2, 0.15f) << "at the wall's near face";
        EXPECT_GT(Vector3::Dot(spark.Up(), {0, 0, -1}), 0.99f) << "its up axis is the wall's normal";
        Engine::DestroyImmediate(wall);
        Engine::DestroyImmediate(&sparks[0]->GetGameObject());
    }
}

TEST_F(ProjectileTest, AnEnemyTakesTheProjectilesOwnBoosterNotTheSelectedOne) {
    GameController::SelectedBooster = BoosterTypes::Fire;
    Enemy* e = SpawnEnemy({0, 0, 6});
    Step();
    Engine::Ref<Projectile> shot(Fire(*ProjectileTemplate(BoosterTypes::Ice), {0, 1, 0}, {0, 0, 1}, 12.0f));
    while (shot && Engine::Time::GameTime() < 1.0f) Step();
    EXPECT_FALSE(shot);
    EXPECT_NEAR(e->slowed, 0.1f, 0.01f) << "ice, as the projectile says";
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(e->HP(), e->maxHP - 12.0f) << "one shot, one hit";
    EXPECT_EQ(e->timeDamage, 0.0f) << "not the selected fire";
    EXPECT_EQ(EffectsNamed("ImpactEffect").size(), 1u);
}

TEST_F(ProjectileTest, ThePlayerCanBeHitToo) {
    auto* body = player->GetGameObject().AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    player->GetGameObject().AddComponent<Engine::BoxCollider>()->SetSize({1, 2, 1});
    Step();
    Fire(*ProjectileTemplate(BoosterTypes::Acid), {0, 0, -5}, {0, 0, 1}, 7.0f);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(player->HP(), player->maxHP - 7.0f);
}

TEST_F(ProjectileTest, UntouchedItIsGoneAfterItsLiveTime) {
    Engine::Ref<Projectile> shot(Fire(*ProjectileTemplate(BoosterTypes::Dirt, 30.0f, 1.0f), {0, 1, 0}, {0, 1, 0}));
    RunFor(0.95f);
    EXPECT_TRUE(shot);
    RunFor(0.1f);
    EXPECT_FALSE(shot);
}

}  // namespace
}  // namespace LevelRunTest
