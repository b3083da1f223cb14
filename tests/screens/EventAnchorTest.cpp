// Game-state and level anchors: which designer lists run, in which order, and only while
// the component is enabled.
#include <string>
#include <vector>

#include "GameUIFixture.h"
#include "flow/GameController.h"
#include "level/LevelController.h"
#include "screens/GameStateAnchor.h"
#include "screens/LevelAnchor.h"

namespace ScreensTest {
namespace {

using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStateAnchor;
using Olvesk::GameKit::GameStates;
using List = std::vector<std::string>;

class EventAnchorTest : public ScreensFixture {};

TEST_F(EventAnchorTest, StateChangesRaiseTheirListsWithEndAfterTheResult) {
    GameObject* go = GameObject::Create("Anchor");
    GameStateAnchor* anchor = go->AddComponent<GameStateAnchor>();
    List log;
    anchor->onPreEvent.Add([&] { log.push_back("pre"); });
    anchor->onGameEvent.Add([&] { log.push_back("game"); });
    anchor->onWonEvent.Add([&] { log.push_back("won"); });
    anchor->onLostEvent.Add([&] { log.push_back("lost"); });
    anchor->onEndEvent.Add([&] { log.push_back("end"); });
    Step();
    EXPECT_TRUE(log.empty()) << "the state that holds at enable raises nothing";

    GameController::StartGame();
    GameController::GameOver(true);
    GameController::RestartGame();
    GameController::StartGame();
    GameController::GameOver(false);
    EXPECT_EQ(log, (List{"game", "won", "end", "pre", "game", "lost", "end"}));

    log.clear();
    anchor->SetEnabled(false);
    GameController::RestartGame();
    EXPECT_TRUE(log.empty()) << "a disabled anchor is unsubscribed";
    anchor->SetEnabled(true);
    GameController::StartGame();
    EXPECT_EQ(log, (List{"game"}));
}

// A designer's level anchor: counts the builds it is told about.
class CountingAnchor : public Engine::ComponentT<CountingAnchor, Olvesk::GameKit::LevelAnchor> {
public:
    int builds = 0;
    Trevane::LevelController* last = nullptr;

protected:
    void LevelChanged(Trevane::LevelController& controller) override {
        ++builds;
        last = &controller;
    }
};

TEST_F(EventAnchorTest, LevelAnchorRunsTheDerivedOverrideWhileEnabled) {
    // A driver that never starts (inactive object), only raised by hand here.
    GameObject* driverObject = GameObject::Create("Driver");
    driverObject->SetActive(false);
    auto* driver = driverObject->AddComponent<Trevane::LevelController>();

    CountingAnchor* anchor = GameObject::Create("Anchor")->AddComponent<CountingAnchor>();
    Olvesk::GameKit::LevelAnchor* plain = GameObject::Create("Plain")->AddComponent<Olvesk::GameKit::LevelAnchor>();
    (void)plain;  // the base does nothing, and raising must not fail because of it
    Trevane::LevelController::onLevelChanged.Invoke(*driver);
    EXPECT_EQ(anchor->builds, 1);
    EXPECT_EQ(anchor->last, driver);

    anchor->SetEnabled(false);
    Trevane::LevelController::onLevelChanged.Invoke(*driver);
    EXPECT_EQ(anchor->builds, 1);
    anchor->SetEnabled(true);
    Trevane::LevelController::onLevelChanged.Invoke(*driver);
    EXPECT_EQ(anchor->builds, 2);
}

}  // namespace
}  // namespace ScreensTest
