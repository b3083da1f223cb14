// Actor: health, the single death, and the Init hook at creation.

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "level/Actor.h"
#include "level/DamageInfo.h"

namespace {

using Trevane::Actor;
using Trevane::DamageInfo;
using Trevane::IDamageable;
using Booster = Trevane::DamageInfo::BoosterTypes;

// Counts the deaths it acts on, as Player and Enemy do, and whether its own Init ran.
class CountingActor : public Engine::ComponentT<CountingActor, Actor> {
public:
    int deaths = 0;
    bool initRan = false;
    // Starts at a value that full health can't give, so an Init that never ran is visible.
    float hpSeenInInit = -1.0f;

    bool Death() override {
        // The base decides whether this call is the death. Counting before asking it would also
        // count refused calls, such as hits on an actor already dead.
        if (!Actor::Death()) return false;
        ++deaths;
        return true;
    }
    // Opens the protected SetHP to the tests, so health can be written without going through
    // Damage.
    void SetHealth(float value) { SetHP(value); }

protected:
    void Init() override {
        // The base runs first so that the reading below shows the health a subclass finds
        // afterwards, expected to equal maxHP.
        Actor::Init();
        initRan = true;
        hpSeenInInit = HP();
    }
};

// Supplies actors with a chosen maximum health and plain hits without a booster.
class ActorTest : public ::testing::Test {
protected:
    CountingActor* Make(float maxHP = 100.0f) {
        Engine::GameObject* templ = Engine::Templates::Create("actor");
        // maxHP is set on the template, before the instance exists. On an object made directly,
        // Init has already run when AddComponent returns, so a later maxHP would miss the starting
        // health.
        templ->AddComponent<CountingActor>()->maxHP = maxHP;
        return Engine::Instantiate(*templ->GetComponent<CountingActor>(), Engine::Vector3::Zero(),
                                   Engine::Quaternion::Identity());
    }
    static DamageInfo Hit(float amount) { return DamageInfo(amount, Booster::None, {}); }

    Engine::App app;
};

TEST_F(ActorTest, CreatedWithDefaultsRunsTheSubclassInit) {
    CountingActor* a = Engine::GameObject::Create("a")->AddComponent<CountingActor>();
    EXPECT_TRUE(a->initRan);
    EXPECT_FLOAT_EQ(a->maxHP, 100.0f);
    EXPECT_FLOAT_EQ(a->hpSeenInInit, 100.0f);
    EXPECT_FLOAT_EQ(a->HP(), 100.0f);
    EXPECT_FLOAT_EQ(a->HPRatio(), 1.0f);
    EXPECT_FALSE(a->Dead());

    CountingActor* designed = Make(250.0f);  // designer value copied from the template
    EXPECT_FLOAT_EQ(designed->HP(), 250.0f);
}

TEST_F(ActorTest, HealthAndDeathTable) {
    struct Case {
        const char* what;
        std::vector<float> hits;
        float hp, ratio;
        bool dead;
        int deaths;
    };
    // Health is 100 minus the sum of the hits, and the ratio is that over 100. Neither is clamped:
    // 130 damage gives -30 and -0.3, and -20 gives 120 and 1.2. Death comes at zero or below and
    // is counted once.
    const Case cases[] = {
        {"half health", {50}, 50, 0.5f, false, 0},
        {"exactly zero kills", {60, 40}, 0, 0, true, 1},
        {"overkill goes negative", {130}, -30, -0.3f, true, 1},
        {"two killing hits, one death", {120, 10}, -30, -0.3f, true, 1},
        {"hits after death keep lowering hp", {100, 5, 5, 5}, -15, -0.15f, true, 1},
        {"negative damage heals", {-20}, 120, 1.2f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new actor for each case, since death is permanent and lost health would carry over.
        CountingActor* a = Make();
        IDamageable& target = *a;  // hits arrive through the interface
        for (float h : c.hits) target.Damage(Hit(h));
        EXPECT_FLOAT_EQ(target.HP(), c.hp);
        EXPECT_FLOAT_EQ(target.HPRatio(), c.ratio);
        EXPECT_EQ(target.Dead(), c.dead);
        EXPECT_EQ(a->deaths, c.deaths);
    }
}

TEST_F(ActorTest, DeathIsRefusedAboveZeroAndSucceedsOnce) {
    CountingActor* a = Make();
    // At full health the call is refused and must leave the actor alive, not merely return false.
    EXPECT_FALSE(a->Death());
    EXPECT_FALSE(a->Dead());
    // Writing the health reaches the overridden Death by itself, as the count of 1 shows, so the
    // direct call after it is refused.
    a->SetHealth(0.0f);  // the protected write kills at zero
    EXPECT_TRUE(a->Dead());
    EXPECT_EQ(a->deaths, 1);
    EXPECT_FALSE(a->Death());
    a->SetHealth(-5.0f);
    EXPECT_EQ(a->deaths, 1);
    // Being dead is remembered apart from the health value: with 50 health again, Dead() stays
    // true and Death() is still refused.
    a->SetHealth(50.0f);  // nothing brings an actor back
    EXPECT_TRUE(a->Dead());
    EXPECT_FALSE(a->Death());
}

}  // namespace
