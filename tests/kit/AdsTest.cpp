// AdManager and NotificationManager: one persistent, switched-off instance.

#include "kit/AdManager.h"
#include "kit/NotificationManager.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

using Olvesk::GameKit::AdManager;

// Checks that the ad component keeps a single instance across scene loads, reports itself as off
// and calls back only through a callback stored by hand. The fixture gives each of its tests a
// running App with two empty scenes, the first one loaded; the two plain tests at the end make
// their own App. The instance and the rewarded callback are static, so they are shared between
// tests, and a test that stores a callback has to clear it again.
class Ads : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<Engine::App>();
        // The second scene is there for the persistence test, which needs another one to load.
        Engine::SceneManager::SetBuildList({{"first", [](Engine::Scene&) {}}, {"second", [](Engine::Scene&) {}}});
        Engine::SceneManager::LoadScene(0);
        app->Step(1.0f / 60.0f);
    }
    void TearDown() override { app.reset(); }

    std::unique_ptr<Engine::App> app;
};

TEST_F(Ads, FirstInstanceStaysForTheRunAsARootAndDuplicatesRemoveThemselves) {
    Engine::GameObject* holder = Engine::GameObject::Create("Services");
    Engine::GameObject* first = Engine::GameObject::Create("Ads", &holder->GetTransform());
    // Registering as the instance and leaving the parent both happen inside AddComponent; no frame
    // is stepped before the checks.
    AdManager* ads = first->AddComponent<AdManager>();
    EXPECT_EQ(AdManager::Instance(), ads);
    EXPECT_EQ(first->GetTransform().Parent(), nullptr) << "detached from its parent";

    Engine::GameObject* second = Engine::GameObject::Create("Ads again");
    // The reference is taken before AddComponent because the object is already gone when that call
    // returns; the raw pointer must not be used after it.
    Engine::Ref<Engine::GameObject> duplicate(second);
    second->AddComponent<AdManager>();
    EXPECT_FALSE(duplicate) << "a later AdManager destroys its own object at once";
    EXPECT_EQ(AdManager::Instance(), ads);

    // The former parent serves as the contrast: it is an ordinary scene object and goes with the
    // first scene, while the detached child stays.
    Engine::Ref<Engine::GameObject> kept(first);
    Engine::Ref<Engine::GameObject> sceneObject(holder);
    Engine::SceneManager::LoadScene(1);
    app->Step(1.0f / 60.0f);
    EXPECT_FALSE(sceneObject);
    ASSERT_TRUE(kept) << "the instance survives scene loads";
    EXPECT_EQ(AdManager::Instance(), ads);
}

TEST_F(Ads, EverythingIsSwitchedOffAndQuiet) {
    Engine::Log::Capture log;
    AdManager* ads = Engine::GameObject::Create("Ads")->AddComponent<AdManager>();
    EXPECT_FALSE(AdManager::IsEnabled());
    EXPECT_FALSE(AdManager::IsRewardedReady());
    EXPECT_EQ(ads->adjustAndroidToken, AdManager::TokenPlaceholder);
    EXPECT_EQ(ads->adjustIosToken, AdManager::TokenPlaceholder);

    bool called = false;
    AdManager::ShowBanner();
    AdManager::ShowInterstitial();
    // The lambda would set a local of this test, so both paths are checked: a direct call through
    // the flag, a stored copy through the static member, after Skip and Complete have had their
    // chance to raise it.
    AdManager::ShowRewarded([&](bool) { called = true; });
    ads->SkipRewarded();
    ads->RewardedComplete();
    EXPECT_FALSE(called) << "the rewarded callback is neither called nor stored";
    EXPECT_FALSE(AdManager::rewardedCallback);

    EXPECT_FALSE(ads->launched);
    ads->GameLaunch();
    EXPECT_TRUE(ads->launched);
    EXPECT_TRUE(log.Lines().empty()) << "nothing is logged";
}

TEST_F(Ads, StoredRewardedCallbackGetsTheOutcome) {
    AdManager* ads = Engine::GameObject::Create("Ads")->AddComponent<AdManager>();
    std::vector<bool> outcomes;
    AdManager::rewardedCallback = [&](bool watched) { outcomes.push_back(watched); };
    // Skipping reports false and completing reports true. The callback stays stored after the
    // first report, or the second would not arrive.
    ads->SkipRewarded();
    ads->RewardedComplete();
    // The static callback refers to the local vector, so it must be cleared before this test
    // returns; the quiet test also expects it to be empty.
    AdManager::rewardedCallback = nullptr;
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
}

TEST(AdsAcrossRuns, ANewRunStartsWithoutAnInstance) {
    // The second round is the real check: the first one ends its App with an instance alive, and
    // the next App must still start with none.
    for (int run = 0; run < 2; ++run) {
        Engine::App app;
        EXPECT_EQ(AdManager::Instance(), nullptr);
        AdManager* ads = Engine::GameObject::Create("Ads")->AddComponent<AdManager>();
        EXPECT_EQ(AdManager::Instance(), ads);
    }
}

TEST(Notifications, CarryOnlyAnId) {
    Engine::App app;
    auto* n = Engine::GameObject::Create("Notify")->AddComponent<Olvesk::GameKit::NotificationManager>();
    EXPECT_EQ(n->id, "");
}

}  // namespace
