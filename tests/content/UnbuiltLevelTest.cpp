// The level scene as the game builds it, headless, when a rebuild finds no building templates:
// no win, one error line, and the end panel's button leads back to the menu.

#include <cstddef>

#include "ContentFixture.h"
#include "content/ScenesBuildList.h"
#include "flow/GameController.h"
#include "level/Generator.h"

namespace ContentTest {
namespace {

using Engine::GameObject;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;
using Trevane::Content::ScenesBuildList;

class UnbuiltLevelTest : public ContentFixture {};

TEST_F(UnbuiltLevelTest, ALevelThatCannotBeBuiltIsNotWonAndLeadsBackToTheMenu) {
    SaveProgress(2, 0);
    Start(ScenesBuildList::kLevel);
    Run(45);
    Trevane::LevelController* level = Trevane::LevelController::instance();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->LevelBuildFailed());
    Trevane::Generator* generator = level->generator.Get();
    ASSERT_NE(generator, nullptr);

    if (GameObject* play = GameObject::Find("Play")) Tap(*play);
    ASSERT_EQ(GameController::GameState(), GameStates::Game);

    generator->buildings.clear();
    const std::size_t errorsBefore = Log().Count(Engine::LogLevel::Error);
    GameController::RestartGame();  // rebuilds in place, and fails
    Run(2);
    GameObject* play = GameObject::Find("Play");
    ASSERT_NE(play, nullptr) << "the start panel after the restart";
    Tap(*play);
    ASSERT_EQ(GameController::GameState(), GameStates::Game);
    Run(120);
    EXPECT_EQ(GameController::GameState(), GameStates::Game) << "never won";
    EXPECT_EQ(GameController::LevelIndex(), 2);
    EXPECT_EQ(Log().Count(Engine::LogLevel::Error), errorsBefore + 1) << ErrorLines();
    EXPECT_EQ(GameObject::Find("LevelComplete"), nullptr);
    GameObject* back = GameObject::Find("BackToMenu");
    ASSERT_NE(back, nullptr);
    Tap(*back);
    for (int i = 0; i < 240 && ActiveScene() != ScenesBuildList::kMenu; ++i) Run(1);
    EXPECT_EQ(ActiveScene(), ScenesBuildList::kMenu);
}

}  // namespace
}  // namespace ContentTest
