// The effects catalogue and spawner: loading from the "Effects" folder, lookups by name, the
// cap of 40 ordinary copies, the live count, lifetimes and onDestroy (not at quit).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "kit/DataBase.h"
#include "kit/Effect.h"
#include "kit/EffectSpawner.h"
#include "kit/ScriptableAssets.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Olvesk::GameKit::DataBase;
using Olvesk::GameKit::Effect;
using Olvesk::GameKit::EffectSpawner;

// Counts onDestroy raises of every copy of a template.
struct Witness {
    int destroyed = 0;
};

// Each test registers its templates first and then calls DataBase::Init, which builds the
// catalogue that spawning looks names up in.
class EffectTest : public ::testing::Test {
protected:
    // The path decides the folder and the loading order, while the name is what a spawn asks for.
    // A destroyTime of 0 means the copy stays. The returned component is the template's own, so a
    // test can still change it before copies are made.
    Effect* Template(const std::string& path, const std::string& name, float destroyTime = 0.0f, bool important = false,
                     bool count = true) {
        Engine::GameObject* t = Engine::Templates::Create(name);
        auto* e = t->AddComponent<Effect>(destroyTime, important);
        e->count = count;
        Engine::Resources::RegisterObject(path, t);
        return e;
    }
    static Effect* Spawn(std::string_view name) {
        return EffectSpawner::SpawnEffect(name, {1, 2, 3}, Quaternion::Identity());
    }

    // Held by pointer so that a test can quit early by resetting it and then look at what quitting
    // did.
    std::unique_ptr<Engine::App> app = std::make_unique<Engine::App>();
};

TEST_F(EffectTest, InitLoadsCountedTemplatesOfTheEffectsFolderInResourceOrder) {
    Template("Effects/b_Fire", "FireEffect");
    Template("Effects/a_Ice", "IceEffect");
    Template("Effects/Old", "OldEffect", 0.0f, false, false);  // switched off by its designer
    Template("Other/Acid", "AcidEffect");                      // outside the folder
    // An object in the folder without an Effect component is passed over by Init.
    Engine::GameObject* plain = Engine::Templates::Create("NotAnEffect");
    Engine::Resources::RegisterObject("Effects/plain", plain);
    DataBase::Init();

    std::vector<std::string> names;
    for (const auto& e : DataBase::Effects()) names.push_back(e->GetGameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"IceEffect", "FireEffect"}));  // sorted by path

    Engine::Log::Capture log;
    // Three different reasons to be missing: switched off through count, registered outside the
    // folder, and a name that differs only in case.
    for (const char* missing : {"OldEffect", "AcidEffect", "fireeffect"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(Spawn(missing), nullptr);
        EXPECT_TRUE(log.Contains(std::string("'") + missing + "' effect is not found"));
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3u);
}

TEST_F(EffectTest, AnEmptyNameSpawnsNothingAndSaysNothing) {
    Template("Effects/Fire", "FireEffect");
    DataBase::Init();
    Engine::Log::Capture log;
    EXPECT_EQ(Spawn(""), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EffectTest, TheFirstOfTwoTemplatesWithOneNameIsUsed) {
    // Both templates share a name, so the important flag is the mark that tells which one was
    // copied; path "Effects/1" sorts before "Effects/2".
    Template("Effects/1", "HitEffect", 0.0f, true);
    Template("Effects/2", "HitEffect", 0.0f, false);
    DataBase::Init();
    ASSERT_EQ(DataBase::Effects().size(), 2u);
    Effect* copy = Spawn("HitEffect");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Important());
    EXPECT_EQ(DataBase::GetEffect("HitEffect"), DataBase::Effects()[0].Get());
}

TEST_F(EffectTest, ACopyAppearsWhereAskedWithoutParentAndIsCounted) {
    Template("Effects/Coins", "CoinsDropEffect");
    DataBase::Init();
    Effect* copy = EffectSpawner::SpawnEffect("CoinsDropEffect", {4, 5, 6}, Quaternion::Euler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(4, 5, 6));
    EXPECT_NEAR(Quaternion::Angle(copy->GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(copy->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(copy->GetGameObject().IsTemplate());
    EXPECT_EQ(EffectSpawner::EffectsCounts(), 1);  // the template itself is never counted
}

TEST_F(EffectTest, TheCapStopsOrdinaryEffectsAtFortyButNotImportantOnes) {
    Template("Effects/Spark", "Spark");
    Template("Effects/Boss", "BossEffect", 0.0f, true);
    DataBase::Init();
    // These copies have no lifetime, so none goes away during the test. With 39 alive the next
    // spawn passes and makes 40; the one after it finds 40 and gets null.
    for (int i = 0; i < 39; ++i) ASSERT_NE(Spawn("Spark"), nullptr);
    EXPECT_EQ(EffectSpawner::EffectsCounts(), 39);

    EXPECT_NE(Spawn("Spark"), nullptr);  // the 40th still spawns
    EXPECT_EQ(EffectSpawner::EffectsCounts(), 40);

    Engine::Log::Capture log;
    EXPECT_EQ(Spawn("Spark"), nullptr);  // full: refused without a word
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_NE(Spawn("BossEffect"), nullptr);  // important: exempt and not counted
    EXPECT_EQ(EffectSpawner::EffectsCounts(), 40);
}

TEST_F(EffectTest, TheCountFollowsEnableDisableAndDestruction) {
    Template("Effects/Burn", "FireEffect");
    DataBase::Init();
    Effect* a = Spawn("FireEffect");
    Effect* b = Spawn("FireEffect");
    ASSERT_EQ(EffectSpawner::EffectsCounts(), 2);

    // Switching the component off or on moves the count at once, without a frame in between.
    a->SetEnabled(false);
    EXPECT_EQ(EffectSpawner::EffectsCounts(), 1);
    a->SetEnabled(true);
    EXPECT_EQ(EffectSpawner::EffectsCounts(), 2);

    // Attached to an enemy that is switched off, then destroyed with it.
    Engine::GameObject* enemy = Engine::GameObject::Create("enemy");
    // Only the parent is switched here; the copy's own enabled flag is left alone, so the count
    // has to follow whether the copy is active in the hierarchy.
    b->GetTransform().SetParent(&enemy->GetTransform());
    enemy->SetActive(false);
    EXPECT_EQ(EffectSpawner::EffectsCounts(), 1);
    enemy->SetActive(true);
    EXPECT_EQ(EffectSpawner::EffectsCounts(), 2);
    // The child goes with its parent. The count is read after a step, which lets the destruction
    // run.
    Engine::Destroy(enemy);
    app->Step(0.1f);
    EXPECT_EQ(EffectSpawner::EffectsCounts(), 1);
    Engine::Destroy(&a->GetGameObject());
    app->Step(0.1f);
    EXPECT_EQ(EffectSpawner::EffectsCounts(), 0);  // back where it started
}

TEST_F(EffectTest, ACopyRemovesItselfAfterItsLifetimeOnlyWhenItHasOne) {
    Template("Effects/Puff", "Puff", 1.0f);
    Template("Effects/Stay", "Stay", 0.0f);
    DataBase::Init();
    Engine::Ref<Effect> puff = Spawn("Puff");
    Engine::Ref<Effect> stay = Spawn("Stay");
    // Three steps of 0.25 s make 0.75 s, short of the 1 s lifetime; the fourth reaches it exactly,
    // since 0.25 has no rounding error in a float.
    app->Run(3, 0.25f);
    EXPECT_TRUE(puff);
    app->Step(0.25f);  // 1 s of game time
    EXPECT_FALSE(puff);
    // Another 100 s of game time, far beyond any short lifetime, for the copy whose destroyTime is
    // 0.
    app->Run(400, 0.25f);
    EXPECT_TRUE(stay);
    EXPECT_EQ(EffectSpawner::EffectsCounts(), 1);
}

TEST_F(EffectTest, OnDestroyIsRaisedWhenACopyGoesButNotAtQuit) {
    Effect* fire = Template("Effects/Fire", "FireEffect", 0.5f);
    Template("Effects/Smoke", "Smoke");
    // Shared because the listener is added to the template yet has to reach the same counter from
    // every copy, and the counter is read after the App is gone.
    auto witness = std::make_shared<Witness>();
    fire->onDestroy.Add([witness] { ++witness->destroyed; });
    // Designers chain a follow-up effect from onDestroy.
    fire->onDestroy.Add(fire, &Effect::InstantiateEffect, std::string("Smoke"));
    DataBase::Init();

    Effect* copy = EffectSpawner::SpawnEffect("FireEffect", {7, 0, 0}, Quaternion::Euler(0, 45, 0));
    ASSERT_NE(copy, nullptr);
    // Two steps of 0.25 s use up the 0.5 s lifetime, so the copy goes and raises onDestroy once.
    app->Run(2, 0.25f);
    EXPECT_EQ(witness->destroyed, 1);
    Engine::GameObject* smoke = Engine::GameObject::Find("Smoke");
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->GetTransform().Position(), Vector3(7, 0, 0));
    EXPECT_NEAR(Quaternion::Angle(smoke->GetTransform().Rotation(), Quaternion::Identity()), 0.0f, 1e-3f);

    // Had quitting raised onDestroy for these three, the counter would read 4 instead of 1.
    for (int i = 0; i < 3; ++i) ASSERT_NE(Spawn("FireEffect"), nullptr);
    app.reset();  // quitting with three copies alive
    EXPECT_EQ(witness->destroyed, 1);
}

TEST_F(EffectTest, LoadDataScriptableKeepsCountedAssetsOfItsKindUnderTheFolder) {
    struct Palette : Olvesk::GameKit::DBEntryScriptable {
        std::string name;
    };
    // Shares the base class with Palette but is another type, so loading palettes must leave it
    // out.
    struct Other : Olvesk::GameKit::DBEntryScriptable {};
    auto make = [](std::string name, bool count) {
        auto p = std::make_shared<Palette>();
        p->name = std::move(name);
        p->count = count;
        return p;
    };
    using Olvesk::GameKit::ScriptableAssets;
    ScriptableAssets::Register("Palettes/warm", make("warm", true));
    ScriptableAssets::Register("Palettes/cold", make("cold", true));
    ScriptableAssets::Register("Palettes/off", make("off", false));
    ScriptableAssets::Register("Palettes/other", std::make_shared<Other>());
    // The path begins with the same letters as the folder but lies outside it, so a plain prefix
    // match on "Palettes" would wrongly let it in.
    ScriptableAssets::Register("PalettesOld/x", make("x", true));

    std::vector<std::shared_ptr<Palette>> loaded;
    DataBase::LoadDataScriptable(loaded, "Palettes");
    std::vector<std::string> names;
    for (const auto& p : loaded) names.push_back(p->name);
    // "warm" was registered first; the result comes in path order.
    EXPECT_EQ(names, (std::vector<std::string>{"cold", "warm"}));
}

}  // namespace
