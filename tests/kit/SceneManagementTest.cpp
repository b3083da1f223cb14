// Utils::SceneManagement (clamped indices, loads at once and in the background) and the
// SceneSwitcher of a start scene.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "kit/SceneManagement.h"
#include "kit/SceneSwitcher.h"

namespace {

using Engine::SceneManager;
using Olvesk::GameKit::SceneSwitcher;
using SM = Olvesk::GameKit::Utils::SceneManagement;

// Drives scene loads over a list of three tiny scenes and compares the active index and the load
// counter with what was asked. Enter brings a test to a known scene first; a load is then
// requested and frames are stepped until it has taken effect. The counter matters because a
// clamped or repeated load can end on the same index it began with. The last test swaps in its own
// list and times a switcher by counting frames.
class SceneManagementTest : public ::testing::Test {
protected:
    SceneManagementTest() {
        SceneManager::SetBuildList({{"start", [](Engine::Scene&) { Engine::GameObject::Create("in start"); }},
                                    {"menu", [](Engine::Scene&) { Engine::GameObject::Create("in menu"); }},
                                    {"level", [](Engine::Scene&) { Engine::GameObject::Create("in level"); }}});
    }
    void Enter(int index) {
        // The request is carried out during the step that follows, so the index is read only after
        // it.
        SceneManager::LoadScene(index);
        app.Step(0.02f);
        ASSERT_EQ(SM::GetActiveSceneIndex(), index);
    }

    Engine::App app;
};

TEST_F(SceneManagementTest, EveryIndexIsClampedIntoTheBuildList) {
    struct Case {
        int active;
        const char* op;
        std::function<void()> load;
        int expected;
    };
    // Valid indices are 0 to 2. An index of 3 equals the count and must become 2, which catches a
    // bound that is off by one.
    const Case cases[] = {
        {2, "next from the last", [] { SM::LoadSceneNext(); }, 2},
        {0, "previous from the first", [] { SM::LoadScenePrev(); }, 0},
        {1, "next", [] { SM::LoadSceneNext(); }, 2},
        {1, "previous", [] { SM::LoadScenePrev(); }, 0},
        {1, "restart", [] { SM::RestartScene(); }, 1},
        {1, "-5", [] { SM::LoadScene(-5); }, 0},
        {1, "99", [] { SM::LoadScene(99); }, 2},
        {0, "exactly the count", [] { SM::LoadScene(3); }, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.op);
        Enter(k.active);
        // Read after Enter, so that Enter's own load is not counted.
        const int loads = SceneManager::LoadCount();
        k.load();
        app.Step(0.02f);
        EXPECT_EQ(SM::GetActiveSceneIndex(), k.expected);
        EXPECT_EQ(SceneManager::LoadCount(), loads + 1);  // a reload is a load too
    }
}

TEST_F(SceneManagementTest, IsLastSceneOnlyOnTheLastIndex) {
    for (int i = 0; i < 3; ++i) {
        Enter(i);
        EXPECT_EQ(SM::IsLastScene(), i == 2);
    }
}

TEST_F(SceneManagementTest, BackgroundLoadsAreClampedTooAndCompleteLater) {
    struct Case {
        int active;
        std::function<std::shared_ptr<Engine::AsyncOperation>()> load;
        int expected;
    };
    // The first three cases end where they start, so for them only the counter proves that a load
    // took place.
    const Case cases[] = {
        {0, [] { return SM::LoadScenePrevAsync(); }, 0}, {2, [] { return SM::LoadSceneNextAsync(); }, 2},
        {1, [] { return SM::RestartSceneAsync(); }, 1},  {0, [] { return SM::LoadSceneAsync(42); }, 2},
        {2, [] { return SM::LoadSceneAsync(-1); }, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        Enter(k.active);
        const int loads = SceneManager::LoadCount();
        std::shared_ptr<Engine::AsyncOperation> op = k.load();
        ASSERT_NE(op, nullptr);
        // Even a reload of the active scene must not finish inside the call.
        EXPECT_FALSE(op->IsDone());
        // Ten frames at most, so a load that never completes fails the check below instead of
        // hanging the test.
        for (int frame = 0; frame < 10 && !op->IsDone(); ++frame) app.Step(0.02f);
        EXPECT_TRUE(op->IsDone());
        EXPECT_EQ(SM::GetActiveSceneIndex(), k.expected);
        EXPECT_EQ(SceneManager::LoadCount(), loads + 1);
    }
}

TEST_F(SceneManagementTest, ASwitcherLoadsTheNextSceneAfterItsDelayInGameTime) {
    // Frames of 0.25 s of real time; the switcher's routine starts on the scene's first frame.
    struct Case {
        float timeScale;
        int framesBefore;  // frames on which the start scene is still there
    };
    // Game time per frame is 0.25 s times the scale, so 2 s take 2 / 0.25 = 8 frames at full
    // speed, 2 / 0.125 = 16 at half and 2 / 0.0625 = 32 at a quarter.
    const Case cases[] = {{1.0f, 8}, {0.5f, 16}, {0.25f, 32}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.timeScale);
        SceneManager::SetBuildList(
            {{"start", [](Engine::Scene&) { Engine::GameObject::Create("switch")->AddComponent<SceneSwitcher>(2.0f); }},
             {"menu", [](Engine::Scene&) {}}});
        Engine::Time::SetTimeScale(k.timeScale);
        SceneManager::LoadScene(0);
        // Applied without a step: a frame spent on loading could shift the count that follows.
        SceneManager::ApplyPendingLoads();
        ASSERT_EQ(SM::GetActiveSceneIndex(), 0);

        app.Run(k.framesBefore, 0.25f);
        EXPECT_EQ(SM::GetActiveSceneIndex(), 0);
        // One frame more than the delay fills, because the wait begins during the first frame. At
        // full speed the switch shows on the ninth.
        app.Step(0.25f);
        EXPECT_EQ(SM::GetActiveSceneIndex(), 1);
        app.Run(20, 0.25f);
        EXPECT_EQ(SM::GetActiveSceneIndex(), 1);  // once only: the menu has no switcher
    }
}

}  // namespace
