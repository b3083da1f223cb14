// What a player meets on the real content: the helicopter stands clear of the path, a loss
// leads back to the menu, pause freezes game time and sound, the settings panel changes and
// saves sound, vibration and language at once, every label of every screen is looked up in
// every language, and the screens fit portrait and landscape without overlaps.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/PlayerRig.h"
#include "content/ScenesBuildList.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "flow/GameController.h"
#include "flow/Settings.h"
#include "kit/LanguageManager.h"
#include "level/Generator.h"
#include "screens/MenuGUI.h"
#include "screens/SettingsPanel.h"

namespace ContentTest {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;
using Olvesk::GameKit::LanguageManager;
using Olvesk::GameKit::Settings;
using Trevane::Content::ScenesBuildList;

// Screen pixels, with x0 <= x1 and y0 <= y1. Overlap and the size checks subtract or compare
// without sorting, so build it through ScreenRect, which keeps that order.
struct Rect {
    float x0, y0, x1, y1;
};

// The element must have a RectTransform, because the pointer is used without a check.
// ExpectLaidOut skips children that have none before it calls this.
Rect ScreenRect(const GameObject& element) {
    Vector3 c[4];
    element.GetComponent<Engine::RectTransform>()->GetWorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so two of the four are enough. Taking min and max
    // keeps the rectangle ordered even if the element is mirrored.
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

bool Overlap(const Rect& a, const Rect& b) {
    // Half a pixel of slack absorbs rounding in the layout. If a ends at x = 100 and b begins at
    // 99.6, then 99.6 + 0.5 < 100 is false and they count as touching; with b at 99 it is true,
    // and they overlap if their heights meet too.
    const float e = 0.5f;  // touching edges do not count
    return a.x0 + e < b.x1 && b.x0 + e < a.x1 && a.y0 + e < b.y1 && b.y0 + e < a.y1;
}

// Distance in the ground plane from p to the segment a-b.
float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
    // The y of these Vector2 values holds the world z; the height is dropped on purpose.
    const Vector2 ab{b.x - a.x, b.z - a.z};
    const Vector2 ap{p.x - a.x, p.z - a.z};
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // t is how far along a-b the nearest point lies, held to 0..1 so that points beyond an end are
    // measured to that end. With a = (0, 0), b = (0, 10) and p = (3, 14) in x and z, t = 140 / 100
    // is cut to 1, leaving dx = 3, dz = 4 and a distance of 5. When a equals b the division is
    // skipped and the result is the distance to a.
    const float t = len2 > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    const float dx = ap.x - ab.x * t, dz = ap.y - ab.y * t;
    return std::sqrt(dx * dx + dz * dz);
}

// LayoutTest derives from this class, so a change to StartLevel or to the fade length reaches
// every screen size it runs with.
class PlaytestTest : public ContentFixture {
protected:
    // Progress, weapon and booster are in place before the scene starts, and the fade has run out
    // on return, so a test may tap straight away. The game itself has not begun: tests that need
    // the walk or the HUD call GameController::StartGame afterwards.
    void StartLevel(int levelIndex, int coins = 0) {
        SaveProgress(levelIndex, coins);
        GameController::SelectedWeapon = Olvesk::GameKit::WeaponTypes::Pistol;
        GameController::SelectedBooster = Olvesk::GameKit::BoosterTypes::Fire;
        Start(ScenesBuildList::kLevel);
        Run(kFadeFrames);
    }

    // The screens fade in over 2 s and take no touch before the cover has thinned.
    static constexpr int kFadeFrames = 130;

    static Trevane::GameUI* Ui() { return Engine::FindObjectOfType<Trevane::GameUI>(); }
    // Returns null for an object that is hidden, which MenuSceneTest shows with Next. Panels that
    // begin hidden are therefore reached through a field of their owner, and a result used without
    // a check relies on the right panel being open.
    static GameObject* Find(const char* name) { return GameObject::Find(name); }
};

// ---------------------------------------------------------------------------- helicopter

TEST_F(PlaytestTest, TheHelicopterStandsClearOfThePathTheStandingSpotAndTheEnemiesWay) {
    for (int levelIndex : {2, 4, 9, 20}) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE("level index " + std::to_string(levelIndex) + ", seed " + std::to_string(seed));
            // Each pair of level and seed gets a session of its own. The seed is set after the
            // session is made and before the level starts, so the layout is built from that seed
            // and a failure can be repeated from the trace text.
            MakeSession();
            Engine::Random::InitState(seed);
            StartLevel(levelIndex);
            const std::vector<Vector3>& path = Engine::FindObjectOfType<Trevane::Player>()->path;
            // The lines below read the last two waypoints, so a shorter path has to stop the test
            // here.
            ASSERT_GE(path.size(), 3u);
            const GameObject* craft = Find("Helicopter");
            ASSERT_NE(craft, nullptr);
            // The corner points come from the box as it is; the widening lies in the distances
            // asked for below, 2.5 from the path and 2 from an enemy's way. Their differing
            // heights do not matter, since SegmentDistance looks only at x and z.
            const Engine::Bounds b = craft->GetComponent<Engine::BoxCollider>()->Bounds();
            // The cabin's box, widened by a body's width: nothing may stand or walk in it.
            const Vector3 corners[] = {{b.Min().x, 0, b.Min().z},
                                       {b.Max().x, 0, b.Max().z},
                                       {b.Min().x, 0, b.Max().z},
                                       {b.Max().x, 0, b.Min().z},
                                       b.center};
            // The last waypoint serves as the standing spot and as the middle of the roof. It is
            // also the end of the segment measured below, so keeping clear of the segment keeps
            // clear of the spot as well.
            const Vector3 centre = path.back();
            const Vector3 before = path[path.size() - 2];
            for (const Vector3& c : corners) {
                EXPECT_GT(SegmentDistance(c, before, centre), 2.5f) << "the walking path";
                // Sectors are numbered like the legs of the path, from zero: five waypoints have
                // legs 0 to 3, and size - 2 = 3 is the last one. Each enemy there is taken to walk
                // straight from where it stands to the centre.
                for (Trevane::Enemy* e : Trevane::Enemy::EnemiesBySector(static_cast<int>(path.size()) - 2))
                    EXPECT_GT(SegmentDistance(c, e->GetTransform().Position(), centre), 2.0f) << "an enemy's way";
            }
            // Still on the roof.
            EXPECT_LT(std::abs(b.Max().x - centre.x), 6.6f);
            // Every side is checked against the centre on its own, because the craft stands off to
            // one side and its near and far edges are at different distances.
            EXPECT_LT(std::abs(b.Max().z - centre.z), 6.6f);
            EXPECT_LT(std::abs(b.Min().x - centre.x), 6.6f);
            EXPECT_LT(std::abs(b.Min().z - centre.z), 6.6f);
        }
    }
}

// The camera rides at eye height along the path: nothing of the level may cross that line, or
// the near plane would cut into it on the way (enemies walk there and do not count).
TEST_F(PlaytestTest, NothingOfTheLevelStandsInTheCamerasWayAlongThePath) {
    // One fixed height serves for the whole path. It is built from the rig's own constant, so the
    // test follows when the eye height changes.
    const float eye = -0.5f + Trevane::Content::PlayerRig::kEyeHeight;
    for (int levelIndex : {0, 4, 12, 21}) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("level index " + std::to_string(levelIndex) + ", seed " + std::to_string(seed));
            MakeSession();
            Engine::Random::InitState(seed);
            StartLevel(levelIndex);
            const std::vector<Vector3> path = Engine::FindObjectOfType<Trevane::Player>()->path;
            for (std::size_t i = 0; i + 1 < path.size(); ++i) {
                // Only x and z are taken from the waypoints; both ends get the eye height, which
                // makes the line level.
                const Vector3 a(path[i].x, eye, path[i].z), b(path[i + 1].x, eye, path[i + 1].z);
                // A cast reports a single hit, so an enemy standing in front of a wall could hide
                // the wall from one side. Casting back from the other end gives the wall a chance
                // to be met first.
                for (const auto& [from, to] : {std::make_pair(a, b), std::make_pair(b, a)}) {
                    Engine::RaycastHit hit;
                    if (!Engine::Physics::Linecast(from, to, hit)) continue;
                    // A hit without a transform does not count as an enemy, so it fails the check
                    // and is printed as "?".
                    const bool enemy = hit.transform && hit.transform->GetGameObject().GetComponent<Trevane::Enemy>();
                    EXPECT_TRUE(enemy) << "segment " << i << " crosses "
                                       << (hit.transform ? hit.transform->GetGameObject().Name() : std::string("?"));
                }
            }
        }
    }
}

// The bar has to be hidden before the fight, appear once enemies are close, and then follow the
// boss's health. The boss is moved to the player by hand, which spares the test the walk through
// the earlier sectors.
TEST_F(PlaytestTest, TheBossStopsWhereTheCameraSeesItWholeAndItsHealthShowsOnTheHud) {
    StartLevel(4);
    Trevane::Enemy* boss = nullptr;
    for (Trevane::Enemy* e : Trevane::Enemy::Enemies())
        if (e->boss) boss = e;
    ASSERT_NE(boss, nullptr);
    EXPECT_GE(boss->attackDist, 4.0f);
    Trevane::GameUI* ui = Ui();
    ASSERT_TRUE(ui->bossBar);
    EXPECT_FALSE(ui->bossBar->ActiveInHierarchy());

    // Bring the fight to the player: the boss joins the player's sector, 5 units ahead.
    GameController::StartGame();
    // A frame passes after StartGame before the current sector is read and the boss is placed
    // relative to the player.
    Run(1);
    Trevane::Player* player = Engine::FindObjectOfType<Trevane::Player>();
    // Both the sector and the position have to change: the sector makes the boss one of the
    // player's current opponents, the position puts it in view.
    boss->SetSector(Trevane::LevelController::instance()->CurrentSector());
    const Engine::Transform& p = player->GetTransform();
    boss->GetTransform().SetPosition(p.Position() + p.Forward() * 5.0f);
    Run(20);
    // This is the condition the bar is expected to follow. If it does not hold, looking at the bar
    // says nothing, so the test stops.
    ASSERT_TRUE(Trevane::Player::EnemiesClose());
    EXPECT_TRUE(ui->bossBar->ActiveInHierarchy());
    boss->Damage(
        Trevane::DamageInfo(boss->maxHP * 0.25f, Olvesk::GameKit::BoosterTypes::None, boss->GetTransform().Position()));
    Run(1);
    // Matching the ratio alone would also pass with both values still at 1. The next check shows
    // that the hit counted: a quarter taken off a full bar leaves 0.75, below 0.8.
    EXPECT_NEAR(ui->bossFill->fillAmount, boss->HPRatio(), 1e-4f);
    EXPECT_LT(ui->bossFill->fillAmount, 0.8f);
}

TEST_F(PlaytestTest, HealthBarsOfEnemiesStandingTogetherStayApart) {
    StartLevel(11);  // four enemies a building
    const std::vector<Trevane::Enemy*> group = Trevane::Enemy::EnemiesBySector(1);
    // The loop below indexes the first three enemies without a check of its own.
    ASSERT_GE(group.size(), 3u);
    std::set<float> heights;
    // The set merges equal values, so two bars at the same height would leave fewer than three
    // entries. It is also sorted, which makes its last minus its first entry the whole spread.
    for (std::size_t k = 0; k < 3; ++k) heights.insert(group[k]->canvas->LocalPosition().y);
    EXPECT_EQ(heights.size(), 3u) << "the first three bars of a building stand at three heights";
    EXPECT_GE(*heights.rbegin() - *heights.begin(), 0.4f);
}

// ---------------------------------------------------------------------------- loss, pause

TEST_F(PlaytestTest, ALossOffersRestartAndTheMenu) {
    // The 300 coins are there to be compared at the end: losing and going back to the menu must
    // leave them as they were.
    StartLevel(0, 300);
    GameController::StartGame();
    Run(1);
    GameController::GameOver(false);
    Run(2);
    GameObject* restart = Find("Restart");
    GameObject* menu = Find("Menu");
    ASSERT_NE(restart, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(restart->ActiveInHierarchy());
    EXPECT_TRUE(menu->ActiveInHierarchy());
    Tap(*menu);
    // Gives the change of scene time to finish before the active scene is read.
    Run(150);
    EXPECT_EQ(ActiveScene(), ScenesBuildList::kMenu);
    EXPECT_EQ(GameController::Coins(), 300);
    EXPECT_EQ(ErrorLines(), "");
}

// Pause is entered in three ways, by the button, by Esc and by the app being paused, and left in
// three, by Resume, by Esc and through the menu. Each part begins from the state the one before
// left behind, so their order matters.
TEST_F(PlaytestTest, PauseFreezesGameTimeAndSoundUntilResume) {
    StartLevel(0);
    GameController::StartGame();
    Run(5);
    Trevane::GameUI* ui = Ui();
    Trevane::Player* player = Engine::FindObjectOfType<Trevane::Player>();
    GameObject* pause = Find("Pause");
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->ActiveInHierarchy());
    Tap(*pause);
    ASSERT_TRUE(ui->Paused());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Engine::AudioListener::Pause());
    EXPECT_TRUE(Find("Resume")->ActiveInHierarchy());
    EXPECT_TRUE(Find("PauseSettings")->ActiveInHierarchy());
    EXPECT_TRUE(Find("PauseMenu")->ActiveInHierarchy());

    // Both values are taken after the pause has set in. They are compared exactly after 120
    // frames, since with a time scale of 0 nothing at all may be added to them.
    const float gameTime = Engine::Time::GameTime();
    const Vector3 where = player->GetTransform().Position();
    Run(120);
    EXPECT_EQ(Engine::Time::GameTime(), gameTime);
    EXPECT_EQ(player->GetTransform().Position(), where) << "the walk stands still";

    Tap(*Find("Resume"));
    EXPECT_FALSE(ui->Paused());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Engine::AudioListener::Pause());
    Run(30);
    EXPECT_GT(Engine::Time::GameTime(), gameTime);

    // Esc (Back) pauses and resumes; the window losing focus pauses.
    Engine::Input::SetKey(Engine::KeyCode::Escape, true);
    Run(1);
    Engine::Input::SetKey(Engine::KeyCode::Escape, false);
    EXPECT_TRUE(ui->Paused());
    // A frame with the key up separates the two presses; without it the key would seem to be held
    // down throughout.
    Run(1);
    Engine::Input::SetKey(Engine::KeyCode::Escape, true);
    Run(1);
    Engine::Input::SetKey(Engine::KeyCode::Escape, false);
    EXPECT_FALSE(ui->Paused());
    // Only the way in is automatic: pausing the app pauses the game, but unpausing the app leaves
    // the panel up so the walk does not go on unasked.
    Session().App().SetPaused(true);
    EXPECT_TRUE(ui->Paused());
    Session().App().SetPaused(false);
    EXPECT_TRUE(ui->Paused()) << "coming back shows the pause panel; the player resumes";

    // Menu from the pause panel: the menu runs at normal speed.
    Tap(*Find("PauseMenu"));
    // Read straight after the tap, before the frames for the scene change. A scale left at 0 would
    // carry the pause over into the menu.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    Run(150);
    EXPECT_EQ(ActiveScene(), ScenesBuildList::kMenu);
    EXPECT_EQ(ErrorLines(), "");
}

TEST_F(PlaytestTest, BackOnTheMenuAsksBeforeQuitting) {
    Start(ScenesBuildList::kMenu);
    Run(kFadeFrames);
    // Taken from the menu's field because the dialog is still hidden here and a search by name
    // would not find it.
    GameObject* dialog = Engine::FindObjectOfType<Trevane::MenuGUI>()->quitDialog.Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->ActiveInHierarchy());
    Engine::Input::SetKey(Engine::KeyCode::Escape, true);
    Run(1);
    Engine::Input::SetKey(Engine::KeyCode::Escape, false);
    EXPECT_TRUE(dialog->ActiveInHierarchy());
    EXPECT_FALSE(Session().App().IsQuitting());
    // The button can be found only while the dialog is open, so the check that it is showing has
    // to come first. The same holds for Yes further down.
    Tap(*Find("No"));
    EXPECT_FALSE(dialog->ActiveInHierarchy());
    EXPECT_FALSE(Session().App().IsQuitting());
    Engine::Input::SetKey(Engine::KeyCode::Escape, true);
    Run(1);
    Engine::Input::SetKey(Engine::KeyCode::Escape, false);
    Tap(*Find("Yes"));
    EXPECT_TRUE(Session().App().IsQuitting());
}

// ---------------------------------------------------------------------------- settings

TEST_F(PlaytestTest, SettingsChangeSoundVibrationAndLanguageAtOnceAndAreSaved) {
    Start(ScenesBuildList::kMenu);
    Run(kFadeFrames);
    Tap(*Find("Settings"));
    GameObject* panel = Engine::FindObjectOfType<Trevane::SettingsPanel>()->panel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->ActiveInHierarchy());
    auto stateText = [](const char* sw) {
        GameObject* s = GameObject::Find(sw);
        for (std::size_t i = 0; i < s->GetTransform().ChildCount(); ++i) {
            GameObject& c = s->GetTransform().GetChild(i)->GetGameObject();
            if (c.Name() == "State") return c.GetComponent<Engine::Text>()->text;
        }
        return std::string("<none>");
    };
    EXPECT_EQ(stateText("Sound"), "On");
    EXPECT_EQ(stateText("VibrationSwitch"), "On");

    Tap(*Find("Sound"));
    EXPECT_FALSE(Settings::Sounds());
    EXPECT_EQ(stateText("Sound"), "Off");
    Tap(*Find("VibrationSwitch"));
    EXPECT_FALSE(Settings::Vibration());
    EXPECT_EQ(stateText("VibrationSwitch"), "Off");

    Tap(*Find("Language_de"));
    EXPECT_EQ(Settings::LangCode(), "de");
    // Every label follows at once, the screen's own texts too.
    EXPECT_EQ(Find("WeaponsTitle")->GetComponent<Engine::Text>()->text, *LanguageManager::Find("choose_weapon", "de"));
    // The German title keeps the word LEVEL, so this is the text expected with "de" set.
    EXPECT_EQ(Find("Level")->GetComponent<Engine::Text>()->text, "LEVEL 1");
    EXPECT_EQ(stateText("Sound"), "Aus");
    Tap(*Find("Back"));
    EXPECT_FALSE(panel->ActiveInHierarchy());

    // Saved: the store read afresh from the data folder holds the three settings.
    const std::string errors = ErrorLines();
    Engine::Statics::ResetAll();  // as a new process
    // Init loads the store again after the reset has dropped what was held in memory, so the three
    // values below can come only from what was saved.
    Olvesk::GameKit::SaveLoad::Init();
    EXPECT_FALSE(Settings::Sounds());
    EXPECT_FALSE(Settings::Vibration());
    EXPECT_EQ(Settings::LangCode(), "de");
    EXPECT_EQ(errors, "");
}

TEST_F(PlaytestTest, AnUnknownStoredLanguageFallsBackToEnglishWithOneLine) {
    Olvesk::GameKit::SaveLoad::Init();
    // Writes a code that no language has, as a damaged or foreign store might hold. The reset that
    // follows forces the start below to read it back from the store.
    Settings::SetLangCode("xx_Klingon");
    Engine::Statics::ResetAll();
    Start(ScenesBuildList::kMenu);
    Run(kFadeFrames);
    EXPECT_EQ(Settings::LangCode(), "en");
    EXPECT_EQ(Find("WeaponsTitle")->GetComponent<Engine::Text>()->text, "Choose a weapon");
    // Counts the log lines that name the bad code. Exactly one is wanted: none would hide the
    // fallback, and one per label or per lookup would flood the log.
    int lines = 0;
    for (const Engine::LogLine& line : Session().Log().Lines())
        lines += line.text.find("xx_Klingon") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

// Both buttons, Settings on the start panel and EndSettings on the end panel, must open the one
// SettingsPanel of the scene. It is closed in between, so the second check cannot pass on the
// first opening.
TEST_F(PlaytestTest, TheLevelsStartAndEndPanelsReachTheSettings) {
    StartLevel(0);
    auto* panel = Engine::FindObjectOfType<Trevane::SettingsPanel>();
    ASSERT_NE(panel, nullptr);
    Tap(*Find("Settings"));
    EXPECT_TRUE(panel->IsOpen());
    Tap(*Find("Back"));
    GameController::StartGame();
    Run(1);
    GameController::GameOver(true);
    Run(2);
    Tap(*Find("EndSettings"));
    EXPECT_TRUE(panel->IsOpen());
}

// ---------------------------------------------------------------------------- every label

struct Table {
    std::vector<std::string> ids;
    // Normalised texts: digits run -> {0}, rich-text tags dropped.
    static std::string Normalise(const std::string& text) {
        // For example, "<size=20>Coins 300</size>" becomes "Coins {0}". The tag test comes before
        // the digit test, so the 20 inside the tag leaves no trace.
        std::string out;
        bool inTag = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '<') inTag = true;
            if (inTag) {
                if (c == '>') inTag = false;
                continue;
            }
            if (c >= '0' && c <= '9') {
                while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') ++i;
                // The inner loop has stopped on the last digit of the run, and the for loop steps
                // past it. A run gives one placeholder however long it is, so 7 and 5000 look the
                // same.
                out += "{0}";
            } else {
                out += c;
            }
        }
        return out;
    }
};

// What the player sees: every active label of the loaded scene.
std::vector<std::string> VisibleTexts() {
    std::vector<Engine::Text*> labels;
    Engine::FindObjectsOfType(labels);
    std::vector<std::string> out;
    for (const Engine::Text* t : labels)
        if (!t->text.empty()) out.push_back(t->text);
    return out;
}

// No text equal to an id; no English where the language has its own text.
void ExpectLocalized(const std::vector<std::string>& texts, const std::string& lang, const std::string& where) {
    // A text that matches one of the language's own entries is accepted at once. Any other is held
    // against every id: it may not be the id itself, nor the English entry where the language has
    // a different one. Words spelled alike in both languages pass, and so does a text found in no
    // table, such as a bare number. For English itself only the check for raw ids has any effect.
    const std::vector<std::string> ids = LanguageManager::Ids();
    std::set<std::string> own;
    for (const std::string& id : ids)
        if (auto t = LanguageManager::Find(id, lang)) own.insert(Table::Normalise(*t));
    for (const std::string& text : texts) {
        const std::string n = Table::Normalise(text);
        if (own.count(n)) continue;
        for (const std::string& id : ids) {
            EXPECT_NE(text, id) << where << " in " << lang << ": a raw id";
            const auto en = LanguageManager::Find(id, "en");
            const auto mine = LanguageManager::Find(id, lang);
            // An entry missing from the language is left out here, since there is no text of its
            // own that should have been shown instead.
            if (en && mine && *en != *mine) {
                EXPECT_NE(n, Table::Normalise(*en)) << where << " in " << lang << ": English";
            }
        }
    }
}

TEST_F(PlaytestTest, EveryLabelOfEveryScreenIsLookedUpInEveryLanguage) {
    StartLevel(4, 5000);
    // The walk over screens of one language; each step leaves a screen showing.
    auto level = [&](const std::string& lang) {
        // Looked up on each pass and not used after the restarts below, so the pass does not
        // depend on this object outliving a restart.
        Trevane::GameUI* ui = Ui();
        ExpectLocalized(VisibleTexts(), lang, "level start panel");
        ui->OpenSettings();
        Run(1);
        ExpectLocalized(VisibleTexts(), lang, "settings");
        ui->settings->Close();
        GameController::StartGame();
        Run(2);
        ExpectLocalized(VisibleTexts(), lang, "HUD");
        ui->Pause();
        Run(1);
        ExpectLocalized(VisibleTexts(), lang, "pause panel");
        // Time has to run again before the game is ended, or the frames for the won panel would
        // pass with the game still paused.
        ui->Resume();
        GameController::GameOver(true);
        Run(2);
        ExpectLocalized(VisibleTexts(), lang, "won panel");
        // A game ends only one way, so a second one is played to reach the lost panel.
        GameController::RestartGame();
        Run(2);
        GameController::StartGame();
        Run(1);
        GameController::GameOver(false);
        Run(2);
        ExpectLocalized(VisibleTexts(), lang, "lost panel");
        // Leaves the start panel showing, which is the first screen the next language checks.
        GameController::RestartGame();
        Run(2);
    };
    for (const std::string& lang : LanguageManager::LangCodes) {
        LanguageManager::SetLanguage(lang);
        Run(1);
        level(lang);
    }

    Engine::SceneManager::LoadScene(ScenesBuildList::kMenu);
    // There is no fade to wait out here, because the loop calls the menu's methods directly and
    // taps nothing.
    Run(2);
    for (const std::string& lang : LanguageManager::LangCodes) {
        LanguageManager::SetLanguage(lang);
        Run(1);
        auto* menu = Engine::FindObjectOfType<Trevane::MenuGUI>();
        menu->SelectWeapon(1);
        menu->SelectBooster(2);
        Run(1);
        ExpectLocalized(VisibleTexts(), lang, "menu");
        menu->OpenSettings();
        Run(1);
        ExpectLocalized(VisibleTexts(), lang, "menu settings");
        menu->settings->Close();
        menu->AskQuit();
        Run(1);
        ExpectLocalized(VisibleTexts(), lang, "quit question");
        menu->CancelQuit();
        menu->SelectWeapon(1);
        menu->SelectBooster(2);
    }

    Engine::SceneManager::LoadScene(ScenesBuildList::kStart);
    Run(2);
    for (const std::string& lang : LanguageManager::LangCodes) {
        LanguageManager::SetLanguage(lang);
        Run(1);
        ExpectLocalized(VisibleTexts(), lang, "title card");
    }
}

// ---------------------------------------------------------------------------- layouts

struct ScreenSize {
    int width, height;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ScreenSize. It
// makes failures name the parameter as 720x1280 and not as raw bytes.
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class LayoutTest : public PlaytestTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // The size is set after the base fixture is ready and before any scene starts, so the first
    // layout already uses it. A failed ASSERT in SetUp keeps the test body from running on the
    // wrong size.
    void SetUp() override {
        PlaytestTest::SetUp();
        Engine::Input::SetScreenSize(GetParam().width, GetParam().height);
        ASSERT_EQ(Engine::Screen::Width(), GetParam().width);
        ASSERT_EQ(Engine::Screen::Height(), GetParam().height);
    }

    // The shown children of a panel: each inside the screen, no two overlapping (full-screen
    // covers and the pairs in `together` are let be).
    void ExpectLaidOut(const char* panelName, const std::string& where,
                       const std::vector<std::pair<std::string, std::string>>& together = {}) {
        Engine::UISystem::Get().UpdateLayout();  // elements just shown by the test
        GameObject* panel = Find(panelName);
        // These asserts leave only this helper, not the test, so the caller still goes on to its
        // next panel.
        ASSERT_NE(panel, nullptr) << panelName;
        ASSERT_TRUE(panel->ActiveInHierarchy()) << panelName;
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        std::vector<std::pair<std::string, Rect>> shown;
        // Only direct children are looked at. That is why the tests name inner holders such as
        // Card, Shop and LoseGroup in calls of their own.
        for (std::size_t i = 0; i < panel->GetTransform().ChildCount(); ++i) {
            GameObject& child = panel->GetTransform().GetChild(i)->GetGameObject();
            if (!child.ActiveInHierarchy() || !child.GetComponent<Engine::RectTransform>()) continue;
            const Rect r = ScreenRect(child);
            // An element within a pixel of the screen in both directions is a cover: on 1280x720,
            // one of 1280 by 719.5 is skipped. A bar as wide as the screen but lower is still
            // checked.
            if (r.x1 - r.x0 >= w - 1.0f && r.y1 - r.y0 >= h - 1.0f) continue;  // a cover
            EXPECT_GE(r.x0, -0.5f) << where << ": " << child.Name() << " leaves the screen";
            EXPECT_GE(r.y0, -0.5f) << where << ": " << child.Name() << " leaves the screen";
            EXPECT_LE(r.x1, w + 0.5f) << where << ": " << child.Name() << " leaves the screen";
            EXPECT_LE(r.y1, h + 0.5f) << where << ": " << child.Name() << " leaves the screen";
            shown.emplace_back(child.Name(), r);
        }
        for (std::size_t a = 0; a < shown.size(); ++a)
            for (std::size_t b = a + 1; b < shown.size(); ++b) {
                // Exempt pairs are matched by name in either order, so a caller need not know
                // which of the two comes first among the children.
                const auto pair = std::make_pair(shown[a].first, shown[b].first);
                const auto swapped = std::make_pair(shown[b].first, shown[a].first);
                if (std::find(together.begin(), together.end(), pair) != together.end() ||
                    std::find(together.begin(), together.end(), swapped) != together.end())
                    continue;
                EXPECT_FALSE(Overlap(shown[a].second, shown[b].second))
                    << where << ": " << shown[a].first << " overlaps " << shown[b].first;
            }
        // Goes through the whole tree below the panel, unlike the loops above, and includes
        // buttons that lie inside covers.
        ExpectThumbSized(*panel, where);
    }

    // Every shown button anywhere under the element can be hit with a thumb: at least 44 px
    // on a screen 720 px across its short side, in proportion on others.
    void ExpectThumbSized(GameObject& element, const std::string& where) {
        const float shortSide = static_cast<float>(std::min(GetParam().width, GetParam().height));
        // With a short side of 1080 the least size is 44 * 1080 / 720 = 66 px; with 768 it is
        // about 47 px.
        const float least = 44.0f * shortSide / 720.0f;
        if (element.ActiveInHierarchy() && element.GetComponent<Engine::Button>()) {
            const Rect r = ScreenRect(element);
            // The smaller side counts, so a wide but flat button fails.
            EXPECT_GE(std::min(r.x1 - r.x0, r.y1 - r.y0), least) << where << ": " << element.Name() << " is too small";
        }
        // Children of a hidden element are visited too, but they are not active in the hierarchy
        // and so are not measured.
        for (std::size_t i = 0; i < element.GetTransform().ChildCount(); ++i)
            ExpectThumbSized(element.GetTransform().GetChild(i)->GetGameObject(), where);
    }
};

TEST_P(LayoutTest, EveryScreenFitsWithoutOverlaps) {
    StartLevel(4, 5000);
    ExpectLaidOut("StartPanel", "start panel");
    Ui()->OpenSettings();
    Run(1);
    ExpectLaidOut("Card", "settings card");
    Ui()->settings->Close();
    GameController::StartGame();
    Run(2);
    // Shown together by hand so the HUD is tested at its fullest. No frame runs before the check,
    // which would give the game a chance to hide them again; ExpectLaidOut updates the layout
    // itself.
    Ui()->bossBar->SetActive(true);  // as in a boss fight
    Ui()->hint->SetActive(true);
    Ui()->crosshair->SetActive(true);
    ExpectLaidOut("PlayPanel", "HUD", {{"Crosshair", "HitMarker"}});
    Ui()->Pause();
    Run(1);
    ExpectLaidOut("PausePanel", "pause panel");
    Ui()->Resume();
    GameController::GameOver(false);
    Run(2);
    ExpectLaidOut("EndPanel", "end panel");
    ExpectLaidOut("LoseGroup", "lost card");

    Engine::SceneManager::LoadScene(ScenesBuildList::kMenu);
    Run(2);
    ExpectLaidOut("Menu Canvas", "menu");
    ExpectLaidOut("Shop", "shop panel");
    Engine::FindObjectOfType<Trevane::MenuGUI>()->AskQuit();
    Run(1);
    // The settings card and the quit card share this name. The search finds the one that is
    // showing, so the other has to be closed at this point.
    ExpectLaidOut("Card", "quit question");
    Engine::FindObjectOfType<Trevane::MenuGUI>()->CancelQuit();

    // Next takes Merge's place in the shop once the merge show is over.
    auto* menu = Engine::FindObjectOfType<Trevane::MenuGUI>();
    // The first weapon and the first booster are owned from the start, so selecting them needs no
    // coins.
    menu->SelectWeapon(0);
    menu->SelectBooster(0);
    Run(1);
    ExpectLaidOut("Shop", "shop panel with Merge");
    menu->Merge();
    // Next cannot be found by name while it is hidden, so null here means "not yet" and is no
    // error.
    const auto nextShown = [] {
        GameObject* next = Find("Next");
        return next != nullptr && next->ActiveInHierarchy();
    };
    // Ends as soon as Next shows. The limit of 600 frames turns a merge that never finishes into a
    // failed assert below, not an endless loop.
    for (int i = 0; i < 600 && !nextShown(); ++i) Run(1);
    ASSERT_TRUE(nextShown());
    ExpectLaidOut("Shop", "shop panel with Next");
}

// Turning the phone (or resizing the window) lays the screen out again for the new
// orientation: the shop goes from the right half to the full width at the foot, its slots
// grow, the camera moves to show the character above it, and all of it comes back.
TEST_F(PlaytestTest, TheMenuLaysOutAgainWhenTheScreenTurns) {
    Engine::Input::SetScreenSize(1280, 720);
    // The coins pay for the booster that is bought further down.
    SaveProgress(0, 1000);
    Start(ScenesBuildList::kMenu);
    Run(kFadeFrames);
    GameObject* camera = Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    const Vector3 sideways = camera->GetTransform().Position();
    // Updates the layout before measuring, so the result fits the screen size just set.
    const auto shopRect = [] {
        Engine::UISystem::Get().UpdateLayout();
        return ScreenRect(*Find("Shop"));
    };
    // Measures the first weapon slot by its smaller side. It does not update the layout itself, so
    // call shopRect first after each turn, as the test does.
    const auto slotSide = [] {
        const Rect r = ScreenRect(Find("Weapons")->GetTransform().GetChild(0)->GetGameObject());
        return std::min(r.x1 - r.x0, r.y1 - r.y0);
    };
    Rect shop = shopRect();
    // 640 is half of the 1280 px width.
    EXPECT_GT(shop.x0, 640.0f) << "right half";
    const float sidewaysSlot = slotSide();

    Engine::Input::SetScreenSize(720, 1280);
    Run(1);
    shop = shopRect();
    // Less than 40 px may stay free on either side: x0 below 40, and x1 above 720 - 40 = 680.
    EXPECT_LT(shop.x0, 40.0f);
    EXPECT_GT(shop.x1, 680.0f);
    EXPECT_LT(std::min(shop.y0, 1280.0f - shop.y1), 40.0f) << "at the foot";
    EXPECT_GT(shop.y1 - shop.y0, 500.0f);
    // The second limit depends on the first layout: 720 / 1280 * 1.5 is about 0.84, so a slot of
    // 100 px in landscape must measure more than 84 px here, where plain shrinking would give 56.
    EXPECT_GE(slotSide(), 140.0f);
    // The landscape layout shrunk to 720 across would give 720/1280 of the sideways size.
    EXPECT_GT(slotSide(), sidewaysSlot * (720.0f / 1280.0f) * 1.5f) << "not the landscape layout shrunk";
    EXPECT_GT((camera->GetTransform().Position() - sideways).Magnitude(), 1.0f);
    // Touches follow the new layout: the second booster (locked, affordable) is bought.
    const int coins = GameController::Coins();
    // The tap aims at where the slot stands now. If touches were still matched against the
    // landscape layout, it would miss the booster and the coins would stay the same.
    Tap(Find("Boosters")->GetTransform().GetChild(1)->GetGameObject());
    EXPECT_LT(GameController::Coins(), coins);

    Engine::Input::SetScreenSize(1280, 720);
    Run(1);
    EXPECT_GT(shopRect().x0, 640.0f);
    EXPECT_NEAR(slotSide(), sidewaysSlot, 0.5f);
    // Much tighter than the distance asked for above: the camera has to return to its first place,
    // so repeated turns cannot make it drift.
    EXPECT_LT((camera->GetTransform().Position() - sideways).Magnitude(), 1e-4f);
}

// Four screen shapes, each upright and on its side. The short side runs from 720 to 1080 px, which
// also moves the least button size from 44 to 66 px.
INSTANTIATE_TEST_SUITE_P(Sizes, LayoutTest,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1280, 720}, ScreenSize{2400, 1080},
                                           ScreenSize{1024, 768}, ScreenSize{1080, 2400}, ScreenSize{768, 1024},
                                           ScreenSize{1080, 2520}, ScreenSize{2520, 1080}));

}  // namespace
}  // namespace ContentTest
