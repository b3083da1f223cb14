// The three scenes run headless: the title card starts the music and moves on to the menu,
// the menu shows the progress in localized texts, and the level is built to the size of the
// saved level index for the player to walk. No run writes an error line.

#include <ostream>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/SceneStart.h"
#include "content/ScenesBuildList.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/Settings.h"
#include "kit/LanguageManager.h"
#include "kit/MusicManager.h"
#include "kit/Performancer.h"
#include "level/Enemy.h"
#include "level/Generator.h"
#include "level/Helicopter.h"
#include "level/Player.h"
#include "screens/GameUI.h"

namespace ContentTest {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;
using Trevane::Content::ScenesBuildList;

// A missing object and a missing Text component each come back as a readable marker, so a failed
// comparison names the cause and nothing is dereferenced. With no object called "Coins" the result
// is "<no Coins>".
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
    // The two checks stand five frames before and five frames after the computed switch. That
    // leaves room for the division being cut to whole frames, while a delay that is off by more
    // than the margin still fails.
    Run(titleFrames - 5);
    EXPECT_EQ(ActiveScene(), ScenesBuildList::kStart);
    Run(10);
    EXPECT_EQ(ActiveScene(), ScenesBuildList::kMenu);

    // The level is in the list twice, so it is also built a second time after other scenes have
    // been torn down. The pictures test reaches the menu within 140 frames of the title card, so
    // the 300 frames here also take the title card through its own switch.
    for (int scene :
         {ScenesBuildList::kMenu, ScenesBuildList::kLevel, ScenesBuildList::kStart, ScenesBuildList::kLevel}) {
        SCOPED_TRACE(scene);
        Engine::SceneManager::LoadScene(scene);
        // The active scene is checked after a single frame, because the title card would have
        // moved on to the menu by the end of the long run.
        Run(1);
        EXPECT_EQ(ActiveScene(), scene);
        Run(300);
    }
    EXPECT_EQ(ErrorLines(), "");
}

// The title card's tagline comes from the language table, like every text the player sees.
TEST_F(ScenesTest, TheTaglineSpeaksThePlayersLanguage) {
    // Two languages besides English are needed: a table that fell back to English would pass the
    // first row alone.
    const struct {
        const char* code;
        const char* text;
    } cases[] = {{"en", "Clear the rooftops"}, {"ru", "Зачисти крыши"}, {"ja", "屋上を制圧せよ"}};
    Start(ScenesBuildList::kStart);
    Run(2);
    // No frame runs inside the loop. The label therefore has to change within Reload itself, and
    // the title card cannot time out and take the tagline away between two rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Olvesk::GameKit::Settings::SetLangCode(c.code);
        Olvesk::GameKit::LanguageManager::Reload();  // the labels on screen follow
        EXPECT_EQ(LabelText("Tagline"), c.text);
    }
    EXPECT_EQ(ErrorLines(), "");
}

TEST_F(ScenesTest, TheStartSceneLeavesTheMusicRunningAndNoScalerHeadless) {
    Start(ScenesBuildList::kStart);
    Run(2);
    // The address is kept to be compared after each scene change. The same pointer later means
    // that the player lived on and was not replaced by a new one.
    Olvesk::GameKit::MusicManager* music = Olvesk::GameKit::MusicManager::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->music.size(), 3u);
    EXPECT_TRUE(music->Watching());
    EXPECT_EQ(Olvesk::GameKit::Performancer::Instance(), nullptr) << "no frame timings headless";
    // Across the menu and back to the title card: still the one player, never a second.
    Run(static_cast<int>(Trevane::Content::SceneStart::kTitleSeconds / kFrame) + 5);
    // An assertion, because the comparison after it proves nothing about surviving a scene change
    // unless the menu has really been entered.
    ASSERT_EQ(ActiveScene(), ScenesBuildList::kMenu);
    EXPECT_EQ(Olvesk::GameKit::MusicManager::Instance(), music);
    // Loading the title card again is the step that could add another player, since this is the
    // scene the music starts from.
    Engine::SceneManager::LoadScene(ScenesBuildList::kStart);
    Run(2);
    std::vector<Olvesk::GameKit::MusicManager*> players;
    // Instance() gives one pointer however many players exist, so a duplicate shows only when the
    // objects themselves are counted.
    Engine::FindObjectsOfType<Olvesk::GameKit::MusicManager>(players);
    EXPECT_EQ(players.size(), 1u);
    EXPECT_EQ(Olvesk::GameKit::MusicManager::Instance(), music);
    EXPECT_EQ(ErrorLines(), "");
}

TEST_F(ScenesTest, MenuShowsTheProgressAndBackToPre) {
    SaveProgress(4, 250);
    Start(ScenesBuildList::kMenu);
    GameController::StartGame();  // as if coming back from a level: entering the menu resets the state
    Run(2);
    EXPECT_EQ(GameController::GameState(), GameStates::Pre);
    EXPECT_EQ(LabelText("Coins"), "250");
    // The saved index counts from zero and the label from one: index 4 reads "LEVEL 5".
    EXPECT_EQ(LabelText("Level"), "LEVEL 5");
    // No frame runs between this call and the check, so the label has to follow the change of
    // coins at once: 250 + 15 = 265.
    GameController::CoinsAdd(15);
    EXPECT_EQ(LabelText("Coins"), "265");
    // Texts come from the languages table, not the ids.
    EXPECT_EQ(LabelText("WeaponsTitle"), "Choose a weapon");
    EXPECT_EQ(ErrorLines(), "");
}

// One row of expectations for a saved level index, which counts from zero. The boss is included in
// the enemy count: {5, 3, 5, true} means three buildings and five enemies, one of them the boss.
struct LevelCase {
    int levelIndex;
    int buildings;
    int enemies;  // in the whole level
    bool boss;
};

// GoogleTest finds this function through the namespace of LevelCase and uses it to name the row in
// its messages. Without it the struct would be printed as raw bytes, so it has to stay in the same
// namespace as the type.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level index " << c.levelIndex; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base next
// to the one the fixture already has.
class LevelSceneTest : public ContentFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelSceneTest, BuildsTheLevelSizedByTheSavedIndex) {
    const LevelCase c = GetParam();
    // The progress has to be saved before the scene starts, because the level takes its size from
    // the saved index while it is being built.
    SaveProgress(c.levelIndex, 0);
    Start(ScenesBuildList::kLevel);
    Run(2);
    auto* generator = Engine::FindObjectOfType<Trevane::Generator>();
    auto* player = Engine::FindObjectOfType<Trevane::Player>();
    ASSERT_NE(generator, nullptr);
    ASSERT_NE(player, nullptr);
    const std::vector<Vector3>& path = player->path;
    // The path has one point more than there are buildings, so two buildings give three points.
    // This is an assertion because path.back() further down needs a path that is not empty.
    ASSERT_EQ(path.size(), static_cast<std::size_t>(c.buildings) + 1);

    int buildings = 0, planks = 0, enemies = 0, bosses = 0;
    const Engine::Transform& root = generator->GetTransform();
    // Only direct children of the generator are counted, so a building, plank or enemy placed
    // under another parent would be missing from the totals.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const GameObject& child = root.GetChild(i)->GetGameObject();
        // Searching backwards from position 0 can match only at the start of the name, which makes
        // this a prefix test. Anything after the prefix is ignored.
        buildings += child.Name().rfind("Building", 0) == 0 ? 1 : 0;
        planks += child.Name().rfind("Plank", 0) == 0 ? 1 : 0;
        // Enemies are told by their component and not by their name. The boss has the component
        // too, so it raises both counters, and its name must match exactly.
        if (child.GetComponent<Trevane::Enemy>() != nullptr) {
            ++enemies;
            bosses += child.Name() == "Boss" ? 1 : 0;
        }
    }
    EXPECT_EQ(buildings, c.buildings);
    // A plank joins two neighbouring buildings, so there is one fewer than buildings: eight
    // buildings need seven.
    EXPECT_EQ(planks, c.buildings - 1);
    EXPECT_EQ(enemies, c.enemies);
    EXPECT_EQ(bosses, c.boss ? 1 : 0);
    auto* ui = Engine::FindObjectOfType<Trevane::GameUI>();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->currentLevel);
    EXPECT_EQ(ui->currentLevel->text, "LEVEL " + std::to_string(c.levelIndex + 1));
    const GameObject* heli = GameObject::Find("Helicopter");
    ASSERT_NE(heli, nullptr);
    // The helicopter has to stand exactly on the last path point, where the player's walk ends.
    EXPECT_EQ(heli->GetTransform().Position(), path.back());
    EXPECT_EQ(ErrorLines(), "");
}

// Indices 3 and 5 both give three buildings but differ in enemies and boss, so neither can be
// derived from the number of buildings alone.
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
    // The blades must belong to this helicopter. A copy still pointing at the template's blades
    // would turn those and leave its own standing.
    ASSERT_TRUE(h->bladesMain->IsChildOf(heli->GetTransform()));
    const Engine::Quaternion before = h->bladesMain->LocalRotation();
    Run(5);
    // The speed is per second, so five frames turn the blades by speed * 5 * kFrame. The angle
    // between two rotations never exceeds half a turn, so the comparison works only while the
    // frames are few enough to stay below that.
    const float expected = h->bladesSpeed * 5.0f * kFrame;
    EXPECT_NEAR(Engine::Quaternion::Angle(before, h->bladesMain->LocalRotation()), expected, 0.1f);

    // The other half of the check: the template keeps its own blades, still unturned after the
    // copy has been running.
    GameObject* templ = Engine::Resources::LoadTemplate("Level/Helicopter");
    const auto* th = templ->GetComponent<Trevane::Helicopter>();
    EXPECT_TRUE(th->bladesMain->IsChildOf(templ->GetTransform()));
    EXPECT_TRUE(Engine::Quaternion::ApproximatelySame(th->bladesMain->LocalRotation(), Engine::Quaternion::Identity()));
}

}  // namespace
}  // namespace ContentTest
