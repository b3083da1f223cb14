// CoroutineHelper: one "CoroutineMaster" host for the run, a host found in the scene, and
// routines on the host that outlive a scene change.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "kit/CoroutineHelper.h"

namespace {

using Engine::SceneManager;
using Olvesk::GameKit::CoroutineHelper;

// Checks which object hosts the routines of CoroutineHelper. Without a host in the scene, Instance
// is expected to create one named "CoroutineMaster" that survives scene loads together with its
// routines; a host placed in a scene is used instead until that scene goes. CountNamed walks the
// world's slots, skipping empty ones, to prove that no second master appears.
int CountNamed(const char* name) {
    int n = 0;
    for (std::size_t i = 0, count = Engine::detail::WorldSlotCount(); i < count; ++i)
        if (Engine::GameObject* g = Engine::detail::WorldGameObjectAt(i); g && g->Name() == name) ++n;
    return n;
}

// The counter is shared by value, so the suspended routine keeps it alive however long it waits.
Engine::Routine Tick(std::shared_ptr<int> done) {
    co_await Engine::WaitForSeconds(1.0f);
    ++*done;
}

class CoroutineHelperTest : public ::testing::Test {
protected:
    // The app member already exists when this body runs. Applying the load at once makes "menu"
    // active without a step, so no game time has passed when a test starts.
    CoroutineHelperTest() {
        SceneManager::SetBuildList({{"menu", [](Engine::Scene&) { Engine::GameObject::Create("menu"); }},
                                    {"level", [](Engine::Scene&) { Engine::GameObject::Create("level"); }},
                                    {"hosted", [](Engine::Scene&) {
                                         Engine::GameObject::Create("scene host")->AddComponent<CoroutineHelper>();
                                     }}});
        SceneManager::LoadScene(0);
        SceneManager::ApplyPendingLoads();
    }
    Engine::App app;
};

TEST_F(CoroutineHelperTest, OneCoroutineMasterAcrossASceneChange) {
    CoroutineHelper* host = CoroutineHelper::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(CoroutineHelper::Instance(), host);
    EXPECT_EQ(host->GetGameObject().Name(), "CoroutineMaster");

    auto done = std::make_shared<int>(0);
    host->StartRoutine(Tick(done));
    SceneManager::LoadScene(1);
    // Three steps make 0.3 s, so the scene changes while the routine is still inside its wait of 1
    // s.
    app.Run(3, 0.1f);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(CoroutineHelper::Instance(), host);
    EXPECT_EQ(CountNamed("CoroutineMaster"), 1);

    // Ten more steps bring the total to about 1.3 s, past the end of the wait.
    app.Run(10, 0.1f);
    EXPECT_EQ(*done, 1);  // the routine lived through the load
}

TEST_F(CoroutineHelperTest, AHostPlacedInTheSceneIsUsedWhileItsSceneLives) {
    SceneManager::LoadScene(2);
    app.Step(0.1f);
    // The scene has created its host before this first call, so the host is found and no master is
    // made.
    CoroutineHelper* placed = CoroutineHelper::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetGameObject().Name(), "scene host");
    EXPECT_EQ(CountNamed("CoroutineMaster"), 0);

    SceneManager::LoadScene(0);
    app.Step(0.1f);
    // The placed host went with its scene, so its old pointer must not be used any more and a
    // fresh call has to supply the master.
    CoroutineHelper* master = CoroutineHelper::Instance();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->GetGameObject().Name(), "CoroutineMaster");
}

}  // namespace
