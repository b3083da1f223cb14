// The three scenes run headless: the title card moves on to the menu, the menu shows the
// progress and opens the level, the level is built to the size of the saved level index and
// flown over by the camera, and Back returns to the menu. No run writes an error line.

#include <ostream>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/LevelPreview.h"
#include "content/PathGlideCamera.h"
#include "content/SceneStart.h"
#include "content/ScenesBuildList.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "level/Enemy.h"
#include "level/Generator.h"
#include "level/Helicopter.h"

namespace ContentTest {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;
using Trevane::Content::ScenesBuildList;

std::string LabelText(const char* objectName) {
    GameObject* obj = GameObject::Find(objectName);
    if (obj == nullptr) return "<no " + std::string(objectName) + ">";
    Engine::Text* text = obj->GetComponent<Engine::Text>();
    return text ? text->text : "<no text>";
}

class ScenesTest : public ContentFixture {};

TEST_F(ScenesTest, EverySceneRunsHeadlessWithoutErrors) {
    Start(ScenesBuildList::kStart);
    // The title card holds for its delay of game time, then the menu follows by itself.
    const int titleFrames = static_cast<int>(Trevane::Content::SceneStart::kTitleSeconds / kFrame);
    Run(titleFrames - 5);
    EXPECT_EQ(ActiveScene(), ScenesBuildList::kStart);
    Run(10);
    EXPECT_EQ(ActiveScene(), ScenesBuildList::kMenu);

    for (int scene : {ScenesBuildList::kMenu, ScenesBuildList::kLevel, ScenesBuildList::kStart,
                      ScenesBuildList::kLevel}) {
        SCOPED_TRACE(scene);
        Engine::SceneManager::LoadScene(scene);
        Run(1);
        EXPECT_EQ(ActiveScene(), scene);
        Run(300);
    }
    EXPECT_EQ(ErrorLines(), "");
}

TEST_F(ScenesTest, MenuShowsTheProgressAndPlayOpensTheLevel) {
    SaveProgress(4, 250);
    Start(ScenesBuildList::kMenu);
    GameController::StartGame();  // as if coming back from a level: entering the menu resets the state
    Run(2);
    EXPECT_EQ(GameController::GameState(), GameStates::Pre);
    EXPECT_EQ(LabelText("Coins"), "Coins: 250");
    EXPECT_EQ(LabelText("Level"), "Level 5");
    GameController::CoinsAdd(15);
    EXPECT_EQ(LabelText("Coins"), "Coins: 265");

    Tap(*GameObject::Find("Play"));
    Run(1);
    EXPECT_EQ(ActiveScene(), ScenesBuildList::kLevel);
    EXPECT_EQ(GameController::GameState(), GameStates::Game);
    EXPECT_EQ(LabelText("Level"), "Level 5");

    Tap(*GameObject::Find("Back"));
    Run(1);
    EXPECT_EQ(ActiveScene(), ScenesBuildList::kMenu);
    EXPECT_EQ(GameController::GameState(), GameStates::Pre);
    // The new menu follows the balance; the one destroyed on leaving is not called any more.
    GameController::CoinsAdd(5);
    EXPECT_EQ(LabelText("Coins"), "Coins: 270");
    EXPECT_EQ(ErrorLines(), "");
}

struct LevelCase {
    int levelIndex;
    int buildings;
    int enemies;  // in the whole level
    bool boss;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level index " << c.levelIndex; }

class LevelSceneTest : public ContentFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelSceneTest, BuildsTheLevelSizedByTheSavedIndex) {
    const LevelCase c = GetParam();
    SaveProgress(c.levelIndex, 0);
    Start(ScenesBuildList::kLevel);
    Run(2);
    auto* generator = Engine::FindObjectOfType<Trevane::Generator>();
    auto* preview = Engine::FindObjectOfType<Trevane::Content::LevelPreview>();
    ASSERT_NE(generator, nullptr);
    ASSERT_NE(preview, nullptr);
    const std::vector<Vector3>& path = preview->Path();
    ASSERT_EQ(path.size(), static_cast<std::size_t>(c.buildings) + 1);

    int buildings = 0, planks = 0, enemies = 0, bosses = 0;
    const Engine::Transform& root = generator->GetTransform();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const GameObject& child = root.GetChild(i)->GetGameObject();
        buildings += child.Name().rfind("Building", 0) == 0 ? 1 : 0;
        planks += child.Name().rfind("Plank", 0) == 0 ? 1 : 0;
        if (child.GetComponent<Trevane::Enemy>() != nullptr) {
            ++enemies;
            bosses += child.Name() == "Boss" ? 1 : 0;
        }
    }
    EXPECT_EQ(buildings, c.buildings);
    EXPECT_EQ(planks, c.buildings - 1);
    EXPECT_EQ(enemies, c.enemies);
    EXPECT_EQ(bosses, c.boss ? 1 : 0);
    EXPECT_EQ(LabelText("Level"), "Level " + std::to_string(c.levelIndex + 1));
    const GameObject* heli = GameObject::Find("Helicopter");
    ASSERT_NE(heli, nullptr);
    EXPECT_EQ(heli->GetTransform().Position(), path.back());
    EXPECT_EQ(ErrorLines(), "");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSceneTest,
                         ::testing::Values(LevelCase{0, 2, 2, false}, LevelCase{3, 3, 3, false},
                                           LevelCase{5, 3, 5, true}, LevelCase{11, 5, 17, true},
                                           LevelCase{40, 8, 29, true}));

TEST_F(ScenesTest, HelicopterCopyTurnsItsOwnRotors) {
    Start(ScenesBuildList::kLevel);
    Run(1);
    GameObject* heli = GameObject::Find("Helicopter");
    ASSERT_NE(heli, nullptr);
    auto* h = heli->GetComponent<Trevane::Helicopter>();
    ASSERT_TRUE(h->bladesMain);
    ASSERT_TRUE(h->bladesMain->IsChildOf(heli->GetTransform()));
    const Engine::Quaternion before = h->bladesMain->LocalRotation();
    Run(5);
    const float expected = h->bladesSpeed * 5.0f * kFrame;
    EXPECT_NEAR(Engine::Quaternion::Angle(before, h->bladesMain->LocalRotation()), expected, 0.1f);

    GameObject* templ = Engine::Resources::LoadTemplate("Level/Helicopter");
    const auto* th = templ->GetComponent<Trevane::Helicopter>();
    EXPECT_TRUE(th->bladesMain->IsChildOf(templ->GetTransform()));
    EXPECT_TRUE(Engine::Quaternion::ApproximatelySame(th->bladesMain->LocalRotation(), Engine::Quaternion::Identity()));
}

TEST_F(ScenesTest, CameraGlidesToTheLastBuildingAndLooksAtIt) {
    Start(ScenesBuildList::kLevel);
    Run(1);
    auto* glide = Engine::FindObjectOfType<Trevane::Content::PathGlideCamera>();
    auto* preview = Engine::FindObjectOfType<Trevane::Content::LevelPreview>();
    ASSERT_NE(glide, nullptr);
    ASSERT_EQ(preview->Path().size(), 3u);
    EXPECT_EQ(glide->TargetWaypoint(), 1);
    int frames = 0;
    while (!glide->AtEnd() && frames < 2000) {
        Run(1);
        ++frames;
    }
    ASSERT_TRUE(glide->AtEnd());
    Run(static_cast<int>(glide->endPause * 0.8f / kFrame));  // settle, still before starting over
    const Vector3 last = preview->Path().back();
    const Engine::Transform& cam = glide->GetTransform();
    const Vector3 toLast = (last - cam.Position()).Normalized();
    EXPECT_LT(Vector3::Angle(cam.Forward(), toLast), 3.0f);
    EXPECT_LT(Vector3::Distance(cam.Position(), last), glide->distance + glide->height + 1.0f);
    EXPECT_GT(cam.Position().y, last.y);
    EXPECT_EQ(ErrorLines(), "");
}

}  // namespace
}  // namespace ContentTest
