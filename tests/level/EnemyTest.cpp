// Enemies: the registry, sector-gated hits and their boosters, burn and slow-down over time,
// approach and melee around attackDist, death (coins, kill, corpse), removal by falling out
// or by a "Damage" contact, and the health bar.

#include <cmath>
#include <string>
#include <vector>

#include "EnemyTestScene.h"
#include "engine/core/Log.h"

namespace LevelRunTest {
namespace {

// Drives enemies through the LevelRunScene fixture and reads back their fields, the player's
// health, the coins and the kill count. Hits act at once, even before StartGame, while approach
// and melee need StartGame and then frames from Step or RunFor. The sector decides much of the
// outcome: a hit counts only when the enemy's sector is the current one, which SetSector changes.
// Tests that spawn enemies in a loop destroy each survivor before the next row, so that it cannot
// disturb the following one.
class EnemyTest : public LevelRunScene {
protected:
    Engine::Animator& Anim(Enemy& e) { return *e.animator.Get(); }
    static Trevane::DamageInfo Hit(float damage, BoosterTypes type, Vector3 at = {}) {
        return Trevane::DamageInfo(damage, type, at);
    }
};

TEST_F(EnemyTest, RegistryListsLiveEnemiesBySectorInOrderAndDropsDisabledOnes) {
    Enemy* a = SpawnEnemy({0, 0, 30}, 0);
    Enemy* b = SpawnEnemy({0, 0, 40}, 1);
    Enemy* c = SpawnEnemy({0, 0, 50}, 0);
    EXPECT_EQ(Enemy::Enemies(), (std::vector<Enemy*>{a, b, c})) << "templates are never registered";
    EXPECT_EQ(Enemy::EnemiesBySector(0), (std::vector<Enemy*>{a, c}));
    EXPECT_TRUE(Enemy::EnemiesBySector(7).empty());

    a->SetEnabled(false);
    EXPECT_EQ(Enemy::EnemiesBySector(0), (std::vector<Enemy*>{c}));
    a->SetEnabled(true);
    // Enabling again appends: a was first and is now last, so the order is that of registration
    // and not of creation.
    EXPECT_EQ(Enemy::Enemies(), (std::vector<Enemy*>{b, c, a}));

    Engine::DestroyImmediate(&b->GetGameObject());
    // No frame is stepped in between: immediate destruction must take b out of the list within the
    // call.
    EXPECT_EQ(Enemy::Enemies(), (std::vector<Enemy*>{c, a}));
}

TEST_F(EnemyTest, InitFillsHealthAndTurnsToARandomHeading) {
    Enemy* e = SpawnEnemy({0, 0, 30});
    // Read before any frame has run, so health is already filled by the time SpawnEnemy returns.
    EXPECT_EQ(e->HP(), e->maxHP);
    const Vector3 forward = e->GetTransform().Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "only the heading is random";
    Enemy* f = SpawnEnemy({0, 0, 40});
    // Two enemies spawned one after the other must not share a heading, which a constant one would
    // fail.
    EXPECT_GT(Vector3::Distance(forward, f->GetTransform().Forward()), 1e-3f);
}

// One row: the boosters of a few hits in one frame, and what they leave behind.
struct BoosterCase {
    const char* name;
    // Applied in this order with no frame in between.
    std::vector<BoosterTypes> hits;
    float timeDamage;
    float slowed;
    const char* lastEffect;  // nullptr: no booster effect at all
};

TEST_F(EnemyTest, BoostersBurnOrSlowAndAttachTheirEffectToTheNearestBodyPart) {
    // A burn overwrites the one before: acid's 3.5 followed by fire's 2 leaves 2, not 5.5.
    // Slow-downs add up instead, to 0.3 for one dirt and one ice hit, and six dirt hits stop at 1.
    const std::vector<BoosterCase> cases = {
        {"none", {BoosterTypes::None}, 0.0f, 0.0f, nullptr},
        {"fire after acid resets to 2", {BoosterTypes::Acid, BoosterTypes::Fire}, 2.0f, 0.0f, "FireEffect"},
        {"acid after fire sets 3.5", {BoosterTypes::Fire, BoosterTypes::Acid}, 3.5f, 0.0f, "AcidEffect"},
        {"dirt and ice add up", {BoosterTypes::Dirt, BoosterTypes::Ice}, 0.0f, 0.3f, "IceEffect"},
        {"slow-down caps at 1", std::vector<BoosterTypes>(6, BoosterTypes::Dirt), 0.0f, 1.0f, "DirtEffect"},
        {"an unknown booster burns like fire", {static_cast<BoosterTypes>(7)}, 2.0f, 0.0f, "FireEffect"},
    };
    for (const BoosterCase& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* e = SpawnEnemy({0, 0, 30});
        // Raised after the spawn, so the health already filled in stays at 100; two hits of 1 then
        // leave 98.
        e->maxHP = 1000.0f;
        // Counted before the hits, since the model may bring children of its own and only the
        // increase belongs to effects.
        const std::size_t headParts = Anim(*e).GetTransform().Find("Head")->ChildCount();  // the model's own
        const Vector3 nearHead = e->GetTransform().Position() + Vector3{0.1f, 1.8f, 0.0f};
        // No Step between the hits or before the checks, so neither the burn nor the slow-down has
        // begun to run down.
        for (BoosterTypes t : c.hits) e->Damage(Hit(1.0f, t, nearHead));
        EXPECT_FLOAT_EQ(e->timeDamage, c.timeDamage);
        EXPECT_NEAR(e->slowed, c.slowed, 1e-5f);
        EXPECT_FLOAT_EQ(e->HP(), 100.0f - static_cast<float>(c.hits.size()));

        Transform* head = Anim(*e).GetTransform().Find("Head");
        ASSERT_NE(head, nullptr);
        if (c.lastEffect == nullptr) {
            EXPECT_EQ(head->ChildCount(), headParts);
        } else {
            ASSERT_EQ(head->ChildCount(), headParts + c.hits.size())
                << "every booster hit spawns one effect on the head";
            // The newest effect is the last child, so this is the one from the final hit.
            const Transform* effect = head->GetChild(head->ChildCount() - 1);
            // rfind from position 0 is a prefix test, so the name may carry a suffix.
            EXPECT_EQ(effect->GetGameObject().Name().rfind(c.lastEffect, 0), 0u) << effect->GetGameObject().Name();
            // The effect sits on the body part itself and not at the hit point.
            EXPECT_NEAR(Vector3::Distance(effect->Position(), head->Position()), 0.0f, 1e-4f);
        }
        Engine::DestroyImmediate(&e->GetGameObject());
    }
}

TEST_F(EnemyTest, TenIceHitsSlowFully) {
    Enemy* e = SpawnEnemy({0, 0, 30});
    // Zero damage lets the hits pile up slow-down without costing health.
    for (int i = 0; i < 10; ++i) e->Damage(Hit(0.0f, BoosterTypes::Ice));
    EXPECT_FLOAT_EQ(e->slowed, 1.0f);
}

TEST_F(EnemyTest, AHitOnAnotherSectorDoesNothingAtAll) {
    Engine::Image* marker = MakeGameScreen();
    Step();  // the screen publishes itself on its first frame
    // Starts fully transparent, so any mark made by a hit shows in the alpha.
    marker->color = Engine::Color(0, 0, 0, 0);
    SetSector(1);
    Enemy* e = SpawnEnemy({0, 0, 30}, 0);
    e->Damage(Hit(30.0f, BoosterTypes::Ice, e->GetTransform().Position()));
    // 500 is five times the enemy's health: had it got through, the enemy would be dead.
    e->Damage(Hit(500.0f, BoosterTypes::Fire, e->GetTransform().Position()));
    EXPECT_EQ(e->HP(), 100.0f);
    EXPECT_FALSE(e->Dead());
    EXPECT_EQ(e->slowed, 0.0f);
    EXPECT_EQ(e->timeDamage, 0.0f);
    EXPECT_TRUE(EffectsNamed("IceEffect").empty());
    EXPECT_EQ(marker->color.a, 0.0f) << "no hit marker";

    SetSector(0);
    e->Damage(Hit(30.0f, BoosterTypes::Ice, e->GetTransform().Position()));
    EXPECT_EQ(e->HP(), 70.0f);
    EXPECT_EQ(marker->color, Engine::Color(0, 1, 0, 1)) << "the same hit in the current sector marks";
}

TEST_F(EnemyTest, DeathPaysOnceCountsAKillAndLeavesTheCorpseForFiveSeconds) {
    Enemy* e = SpawnEnemy({0, 0, 30});
    Enemy* other = SpawnEnemy({0, 0, 40});
    e->coins = 25;
    Step();
    const int coinsBefore = GameController::Coins();

    // 100 - 60 leaves 40, so the first hit does not kill and the second does.
    e->Damage(Hit(60.0f, BoosterTypes::None));
    EXPECT_FALSE(e->Dead());
    e->Damage(Hit(60.0f, BoosterTypes::None));
    ASSERT_TRUE(e->Dead());
    e->Damage(Hit(60.0f, BoosterTypes::None));  // overkill: no second death
    // Calling Death directly on a dead enemy reports false and, as the next checks show, pays and
    // counts nothing more.
    EXPECT_FALSE(e->Death());

    EXPECT_EQ(GameController::Coins(), coinsBefore + 25);
    // This field counts kills, not enemies alive; after the double kill in the next test it reads
    // 2 with the registry empty.
    EXPECT_EQ(level->Enemies, 1);
    EXPECT_EQ(Enemy::Enemies(), (std::vector<Enemy*>{other})) << "dead enemies leave the registry at once";
    EXPECT_TRUE(e->rigid->IsKinematic());
    EXPECT_FALSE(e->coll->Enabled());
    EXPECT_FALSE(e->canvas->GetGameObject().ActiveSelf());
    EXPECT_EQ(Anim(*e).Speed(), 1.0f);
    int deathTriggers = 0;
    // Which of the four animations is picked is left open, so the set triggers are counted: 0
    // would mean no animation, 2 a double death.
    for (const char* t : {"Death_0", "Death_1", "Death_2", "Death_3"}) deathTriggers += Anim(*e).GetBool(t) ? 1 : 0;
    EXPECT_EQ(deathTriggers, 1);
    const auto drops = EffectsNamed("CoinsDropEffect");
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_NEAR(Vector3::Distance(drops[0]->GetTransform().Position(), {0, 0, 30}), 0.0f, 1e-4f);

    // The saved balance went up with it.
    Olvesk::GameKit::SaveLoad::Init();
    GameController::Init();
    EXPECT_EQ(GameController::Coins(), coinsBefore + 25);

    // e dangles once the corpse is removed; the Ref can still be tested. The two waits, 4.9 s and
    // then 0.2 s more, straddle the five seconds.
    Engine::Ref<Enemy> corpse(e);
    RunFor(4.9f);
    EXPECT_TRUE(corpse) << "the death animation still plays";
    RunFor(0.2f);
    EXPECT_FALSE(corpse);
    // Removing the corpse must not count as another kill.
    EXPECT_EQ(level->Enemies, 1);
}

TEST_F(EnemyTest, TheLastKillEmptiesTheRegistryAtOnce) {
    Enemy* a = SpawnEnemy({0, 0, 30});
    Enemy* b = SpawnEnemy({0, 0, 40});
    a->Damage(Hit(1000.0f, BoosterTypes::None));
    // Taken between the two kills, so it holds b alone and must keep it when the registry empties.
    std::vector<Enemy*> snapshot = Enemy::EnemiesBySector(0);
    b->Damage(Hit(1000.0f, BoosterTypes::None));
    EXPECT_TRUE(Enemy::Enemies().empty());
    EXPECT_EQ(snapshot, (std::vector<Enemy*>{b})) << "callers keep their copy";
    // Leaving the registry is separate from leaving the scene: the body stays active for its death
    // animation.
    EXPECT_TRUE(b->GetGameObject().ActiveSelf());
    EXPECT_EQ(level->Enemies, 2);
}

// Where the enemy stands relative to the player, and what it does there.
struct RangeCase {
    const char* name;
    float distance;  // along +z from the player
    int sector;      // the current sector is 0
    bool chases;     // picks its speed and "Speed" (also in melee, where it stands)
    bool moves;
    bool attacks;
};

TEST_F(EnemyTest, ApproachAndMeleeAroundAttackDistAndWalkDistance) {
    // The two limits behave differently. At exactly attackDist (1.5) the enemy still walks, as an
    // attack needs less, while exactly walkDistance (20) is still in range. The sector stops the
    // approach but not a melee attack.
    const std::vector<RangeCase> cases = {
        {"well inside the walk range", 6.0f, 0, true, true, false},
        {"exactly attackDist walks and does not attack", 1.5f, 0, true, true, false},
        {"in melee stands and attacks", 1.0f, 0, true, false, true},
        {"exactly walkDistance still walks", 20.0f, 0, true, true, false},
        {"beyond walkDistance stays", 20.5f, 0, false, false, false},
        {"another sector stays", 6.0f, 1, false, false, false},
        {"another sector still attacks in melee", 1.0f, 1, false, false, true},
    };
    StartGame();
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* e = SpawnEnemy({0, 0, c.distance}, c.sector);
        e->damage = 10.0f;
        const float hpBefore = player->HP();
        Step();  // its first frame: it sees the player
        // Exact because the player stands at the origin and the enemy has not moved yet.
        EXPECT_FLOAT_EQ(e->targetDist, c.distance);
        EXPECT_EQ(player->HP() < hpBefore, c.attacks);
        // In melee the speed is still set although the enemy stands, so this follows chases and
        // not moves.
        EXPECT_EQ(e->currentSpeed > 0.0f, c.chases);
        EXPECT_NEAR(Anim(*e).GetFloat("Speed"), c.chases ? 1.0f : 0.0f, 1e-5f);

        // At 60 frames per second a frame holds at most one physics step: wait for the next.
        const float stepTime = Engine::Time::FixedTime();
        while (Engine::Time::FixedTime() == stepTime) Step();
        const float moved = c.distance - e->GetTransform().Position().z;
        EXPECT_NEAR(moved, c.moves ? e->maxSpeed * Engine::Time::FixedDeltaTime() : 0.0f, 1e-4f);
        // Left alive, a melee enemy could hit the player during the next row and spoil its health
        // comparison.
        Engine::DestroyImmediate(&e->GetGameObject());
    }
}

TEST_F(EnemyTest, MeleeAttacksEveryOneAndAHalfSecondsAndTurnsToThePlayer) {
    StartGame();
    Enemy* e = SpawnEnemy({1.0f, 0, 0});
    e->damage = 10.0f;
    // Replaces the random heading with one at a right angle to the player, so the enemy has to
    // turn to pass the check below.
    e->GetTransform().SetForward({0, 0, 1});
    std::vector<float> attackTimes;
    float hp = player->HP();
    int attackFrames = 0;  // frames the model plays an attack
    while (Engine::Time::GameTime() < 4.0f) {
        Step();
        if (Anim(*e).GetCurrentAnimatorStateInfo().name.rfind("Attack_", 0) == 0) ++attackFrames;
        if (player->HP() < hp) {
            EXPECT_FLOAT_EQ(hp - player->HP(), e->damage);
            attackTimes.push_back(Engine::Time::GameTime());
            // Moves the baseline along, so each further drop is recorded as one attack.
            hp = player->HP();
        }
    }
    // With the first attack near the start and 1.5 s between them, the others fall near 1.5 and
    // 3.0; a fourth would come after the 4 s limit.
    ASSERT_EQ(attackTimes.size(), 3u);
    for (size_t i = 1; i < attackTimes.size(); ++i) {
        EXPECT_GT(attackTimes[i] - attackTimes[i - 1], Trevane::Enemy::AttackInterval);
        // An attack can only start on a frame, so it may come slightly after the interval has
        // passed, but never before.
        EXPECT_LT(attackTimes[i] - attackTimes[i - 1], Trevane::Enemy::AttackInterval + 2 * kFrame);
    }
    EXPECT_GT(attackFrames, 0) << "an attack animation plays";
    EXPECT_GT(Vector3::Dot(e->GetTransform().Forward(), {-1, 0, 0}), 0.99f) << "turned toward the player";
    EXPECT_NEAR(e->GetTransform().Position().x, 1.0f, 1e-5f) << "stands in melee";
}

TEST_F(EnemyTest, NothingHappensOutsideStateGame) {
    // 1.0 is within melee range, so only the game state holds this enemy back.
    Enemy* e = SpawnEnemy({0, 0, 1.0f});
    Step(5);
    EXPECT_EQ(player->HP(), player->maxHP);
    EXPECT_EQ(e->GetTransform().Position(), Vector3(0, 0, 1.0f));
    EXPECT_FALSE(e->canvas->GetGameObject().ActiveSelf());
}

TEST_F(EnemyTest, FullSlowDownFreezesTheEnemyUntilItWearsOffFourSecondsLater) {
    StartGame();
    Enemy* e = SpawnEnemy({0, 0, 10.0f});
    for (int i = 0; i < 10; ++i) e->Damage(Hit(0.0f, BoosterTypes::Ice));
    Step(3);
    EXPECT_NEAR(e->GetTransform().Position().z, 10.0f, 1e-3f) << "stands";
    // The slow-down already wears off during these three frames, by about 3/60 * 0.25 = 0.0125, so
    // the speed is near 0 but not exactly 0.
    EXPECT_NEAR(Anim(*e).Speed(), 0.0f, 0.02f) << "its animation freezes";

    RunFor(2.0f);
    // 1 - 2 * 0.25 = 0.5, less the small amount lost in the three frames before, which the
    // tolerance covers.
    EXPECT_NEAR(e->slowed, 0.5f, 0.02f) << "0.25 per second";
    EXPECT_NEAR(e->currentSpeed, (1.0f - e->slowed) * e->maxSpeed, 1e-4f);

    RunFor(2.0f);
    // More than four seconds have passed by now, so the countdown has gone through its end and
    // must stop at exactly 0.
    EXPECT_EQ(e->slowed, 0.0f) << "never below zero";
    EXPECT_EQ(e->currentSpeed, e->maxSpeed);
    EXPECT_EQ(Anim(*e).Speed(), 1.0f);
}

TEST_F(EnemyTest, FullySlowedEnemyInMeleeStillAttacks) {
    StartGame();
    Enemy* e = SpawnEnemy({0, 0, 1.0f});
    const float hp = player->HP();
    for (int i = 0; i < 10; ++i) e->Damage(Hit(0.0f, BoosterTypes::Ice));
    Step(2);
    // Slow-down acts on movement and not on the attack. Two frames are far shorter than the attack
    // interval, so exactly one strike lands.
    EXPECT_EQ(player->HP(), hp - e->damage);
}

TEST_F(EnemyTest, BurnTicksHurtInTheCurrentSectorOnlyAndStopWhenItRunsOut) {
    Engine::Image* marker = MakeGameScreen();
    Enemy* burning = SpawnEnemy({0, 0, 30}, 0);
    Enemy* elsewhere = SpawnEnemy({0, 0, 40}, 1);
    Step();
    burning->Damage(Hit(0.0f, BoosterTypes::Fire));
    // Set directly, because a hit in a sector other than the current one would be ignored.
    elsewhere->timeDamage = 2.0f;  // burning, but not where the fight is

    int ticks = 0;
    float hp = burning->HP();
    while (burning->timeDamage > 0.0f) {
        // Cleared before each frame, so a green marker afterwards must come from that frame's
        // tick.
        marker->color = Engine::Color(0, 0, 0, 0);
        Step();
        if (burning->HP() < hp) {
            EXPECT_FLOAT_EQ(hp - burning->HP(), Enemy::PassiveDamage);
            // Ticks fall in a window from 0.225 to 0.275 within each half second of game time. At
            // 0.05 s it is wider than a 1/60 s frame, so no window is stepped over, and a 2 s burn
            // meets about four.
            const float phase = std::fmod(Engine::Time::GameTime(), 0.5f);
            EXPECT_GE(phase, 0.225f - 1e-4f);
            EXPECT_LE(phase, 0.275f + 1e-4f);
            EXPECT_EQ(marker->color, Engine::Color(0, 1, 0, 1)) << "burn ticks mark too";
            hp = burning->HP();
            ++ticks;
        }
    }
    EXPECT_GE(ticks, 4) << "about one tick window every 0.5 s";
    RunFor(1.0f);
    EXPECT_EQ(burning->HP(), hp) << "no ticks after the burn ran out";
    EXPECT_EQ(elsewhere->HP(), elsewhere->maxHP);
    EXPECT_LE(elsewhere->timeDamage, 0.0f) << "the burn still counts down elsewhere";
}

TEST_F(EnemyTest, ABurnTickThatKillsEndsTheEnemysWork) {
    StartGame();
    Enemy* e = SpawnEnemy({0, 0, 1.0f});
    // Kept tiny, so the player outlives a strike in every frame until the burn tick comes.
    e->damage = 0.01f;
    e->Damage(Hit(99.0f, BoosterTypes::Fire));  // one tick from death
    while (Engine::Time::GameTime() < 3.0f) {
        e->nextAttack = -1.0f;  // ready to strike in every frame
        // Taken right before the frame, so the comparison shows whether this very frame held an
        // attack. The burn must be handled first, and a death there must end the enemy's turn.
        const float hp = player->HP();
        Step();
        if (e->Dead()) {
            EXPECT_EQ(player->HP(), hp) << "no attack in the frame its burn killed it";
            break;
        }
        EXPECT_LT(player->HP(), hp);
    }
    // The loop also ends when its 3 s run out; this catches a burn that never killed.
    ASSERT_TRUE(e->Dead());
    EXPECT_EQ(level->Enemies, 1);
}

TEST_F(EnemyTest, FallingOutOrTouchingDamageRemovesTheEnemyWithoutPay) {
    StartGame();
    struct Case {
        const char* name;
        Vector3 position;
        bool removed;
    };
    // Removal works both up and down: 1.2 off the ground height goes either way, while 0.9 stays.
    for (const Case& c : {Case{"pushed up", {0, 1.2f, 30}, true}, Case{"fallen", {0, -1.2f, 30}, true},
                          Case{"within the band", {0, 0.9f, 30}, false}}) {
        SCOPED_TRACE(c.name);
        Enemy* e = SpawnEnemy(c.position);
        Engine::Ref<Enemy> ref(e);
        Step(2);
        EXPECT_EQ(!ref, c.removed);
        // e may be used only while ref holds, as the enemy is otherwise already gone.
        if (ref) Engine::DestroyImmediate(&e->GetGameObject());
    }

    MakeWall({0, 1, 50}, {3, 3, 3}, "Damage");
    Engine::Ref<Enemy> touching(SpawnEnemy({0, 0, 50}));
    // Contacts come from physics steps, which not every frame contains, hence several frames.
    Step(3);
    EXPECT_FALSE(touching);
    EXPECT_TRUE(Enemy::Enemies().empty());
    // No coins and no kill: this removal does not go through the death that pays.
    EXPECT_EQ(GameController::Coins(), 0);
    EXPECT_EQ(level->Enemies, 0);

    // The same wall with another tag, so the tag is the only thing that can make the difference.
    MakeWall({0, 1, 70}, {3, 3, 3}, "Untagged");
    Engine::Ref<Enemy> safe(SpawnEnemy({0, 0, 70}));
    Step(3);
    EXPECT_TRUE(safe) << "only the Damage tag kills";
}

TEST_F(EnemyTest, HealthBarShowsWhileFightingCloseAndFacesAwayFromTheCamera) {
    MakeCamera({0, 5, -10}, Vector3{0, -0.3f, 1}.Normalized());
    StartGame();
    Enemy* near = SpawnEnemy({0, 0, 4.0f}, 0);
    Enemy* other = SpawnEnemy({0, 0, 3.0f}, 1);
    near->Damage(Hit(25.0f, BoosterTypes::None));
    // Puts the next attack far in the future, so neither enemy strikes during the test.
    near->nextAttack = other->nextAttack = 1000.0f;
    Step(2);
    // Checked first because the bar depends on it; without a close enemy the checks below would
    // say little.
    ASSERT_TRUE(Trevane::Player::EnemiesClose());
    EXPECT_TRUE(near->canvas->GetGameObject().ActiveSelf());
    // This enemy is nearer than the other, at 3 against 4, so distance cannot be what hides its
    // bar.
    EXPECT_FALSE(other->canvas->GetGameObject().ActiveSelf()) << "not fighting: another sector";
    // 25 of 100 health is gone, leaving 75 / 100.
    EXPECT_FLOAT_EQ(near->healthbar->fillAmount, 0.75f);
    const Vector3 camForward = Engine::Camera::Main()->GetTransform().Forward();
    // A dot product of -1 between unit vectors means exactly opposite directions.
    EXPECT_NEAR(Vector3::Dot(near->canvas->Forward(), camForward), -1.0f, 1e-4f);

    // Ends the fight while the enemy is still close, so the state change alone hides the bar, on
    // the next frame.
    GameController::GameOver(false);
    Step();
    EXPECT_FALSE(near->canvas->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace LevelRunTest
