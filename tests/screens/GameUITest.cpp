// The level screen built in code the way the level scene wires it: panels by state, the HUD
// texts and icons, coins, hits, the vibration toggle, joystick gating and leaving.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameUIFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/GameController.h"
#include "flow/Settings.h"
#include "kit/SoundContainer.h"
#include "kit/SoundEmitter.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "screens/Fade.h"
#include "screens/GameUI.h"
#include "screens/Joy.h"
#include "screens/Tween.h"

namespace ScreensTest {
namespace {

using Engine::PointerPhase;
using Olvesk::GameKit::BoosterTypes;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;
using Olvesk::GameKit::WeaponTypes;
using Trevane::GameUI;

// Builds a whole level screen in code and checks how it follows the game state, coins, hits,
// touches and the vibration toggle. Build creates the objects under one canvas, keeps pointers to
// them in `screen` and hands them to GameUI. A test then changes GameController, usually runs a
// frame with Step so that the panels catch up, and reads the result through `screen`.
// GameController's state is static, so what a test does before Build decides what the screen finds
// on its first frame. This constant is the middle of the joystick area in screen pixels.
constexpr Vector2 kJoyCentre{200.0f, 200.0f};

// Plain pointers that own nothing. They go stale when the app is reset or another scene replaces
// the level, and stay so until Build fills them again.
struct LevelScreen {
    GameUI* ui = nullptr;
    GameObject* pre = nullptr;
    GameObject* game = nullptr;
    GameObject* end = nullptr;
    GameObject* won = nullptr;
    GameObject* lose = nullptr;
    GameObject* next = nullptr;
    GameObject* crosshair = nullptr;
    GameObject* hint = nullptr;
    Engine::Text* coinText = nullptr;
    Engine::Text* title = nullptr;
    Engine::Text* complete = nullptr;
    Engine::Text* kills = nullptr;
    Engine::Text* earned = nullptr;
    Engine::Toggle* toggle = nullptr;
    Engine::Image* weaponIcon = nullptr;
    Engine::Image* boosterIcon = nullptr;
    Engine::Image* hitMarker = nullptr;
    Engine::AudioSource* hitSource = nullptr;
    Olvesk::GameKit::Tween* coinTween = nullptr;
    Olvesk::GameKit::Joy* joy = nullptr;
    Trevane::Fade* fade = nullptr;
    GameObject* unbuilt = nullptr;
};

class GameUITest : public ScreensFixture {
protected:
    // GameUI is added first but gets its references only at the end, so no frame may run before
    // Build returns. Scene loaders call it too, which is why it relies on no frame having run
    // before it.
    void Build() {
        LevelScreen& s = screen;
        Engine::Canvas* canvas = MakeCanvas("GameCanvas");
        Engine::Transform& root = canvas->GetTransform();
        s.ui = canvas->GetGameObject().AddComponent<GameUI>();
        auto panel = [&](const char* name, Engine::Transform& parent) { return GameObject::Create(name, &parent); };
        auto label = [&](const char* name, Engine::Transform& parent) {
            return GameObject::Create(name, &parent)->AddComponent<Engine::Text>();
        };

        s.coinText = label("Coins", root);
        s.coinTween = s.coinText->GetGameObject().AddComponent<Olvesk::GameKit::Tween>();
        // A bump lasts 0.3 s. The coin test waits a full second for it, so a longer time here
        // could break that test.
        Olvesk::GameKit::Tween::Animation bump;
        bump.name = "bump";
        bump.targetScale = 1.5f;
        bump.maxTime = 0.3f;
        s.coinTween->animations = {bump};

        s.pre = panel("Pre", root);
        Engine::Image* toggleFace = MakeImage("Vibration", s.pre->GetTransform(), {50, 50});
        s.toggle = toggleFace->GetGameObject().AddComponent<Engine::Toggle>();
        // Set without notifying, so building the screen never counts as a player's click.
        s.toggle->SetIsOnWithoutNotify(false);
        // Looks up screen.ui when the toggle changes, not now, so it reaches whichever screen was
        // built last.
        s.toggle->onValueChanged.Add([this](bool) { screen.ui->VibrationChange(); });

        s.game = panel("Game", root);
        s.title = label("Level", s.game->GetTransform());
        s.crosshair = panel("Crosshair", s.game->GetTransform());
        s.hint = panel("Hint", s.game->GetTransform());
        // Positions count from the parent's centre, which is (400, 300) on the 800 x 600 screen.
        // The area therefore sits at (200, 200) - (400, 300) = (-200, -100).
        Engine::Image* area = MakeImage("Joystick", s.game->GetTransform(), {300, 300}, kJoyCentre - Vector2(400, 300));
        Engine::Image* knob = MakeImage("Knob", area->GetTransform(), {60, 60});
        // The knob lies over the middle of the area, exactly where the tests press. As a raycast
        // target it would take the touch meant for the Joy on the area.
        knob->raycastTarget = false;
        s.joy = area->GetGameObject().AddComponent<Olvesk::GameKit::Joy>();
        s.joy->movable = &knob->GetTransform();
        s.weaponIcon = MakeImage("Weapon", s.game->GetTransform(), {40, 40}, {300, 250});
        s.boosterIcon = MakeImage("Booster", s.game->GetTransform(), {40, 40}, {350, 250});
        s.hitMarker = MakeImage("HitMarker", s.game->GetTransform(), {20, 20}, {0, 200});
        s.hitMarker->raycastTarget = false;
        // Starts as invisible green. A hit is expected to change only the alpha, so the colour has
        // to be right from the start.
        s.hitMarker->color = Engine::Color(0, 1, 0, 0);
        Engine::Image* damage = MakeImage("Damage", s.game->GetTransform(), {800, 600});
        // Covers the whole screen and is created after the joystick, so it must let touches pass.
        damage->raycastTarget = false;
        Engine::Image* health = MakeImage("Health", s.game->GetTransform(), {200, 20}, {0, -250});
        GameObject* hits = panel("HitSound", s.game->GetTransform());
        s.hitSource = hits->AddComponent<Engine::AudioSource>();
        // Silent on start, so a playing source later proves that Hit started it.
        s.hitSource->SetPlayOnAwake(false);
        auto* emitter = hits->AddComponent<Olvesk::GameKit::SoundEmitter>(
            std::vector<std::shared_ptr<Engine::AudioClip>>{SoundTest::Clip("hit", 0.5f)}, false, s.hitSource);

        s.end = panel("End", root);
        s.won = panel("Won", s.end->GetTransform());
        s.lose = panel("Lose", s.end->GetTransform());
        s.complete = label("Complete", s.end->GetTransform());
        s.kills = label("Kills", s.end->GetTransform());
        s.earned = label("Earned", s.end->GetTransform());
        // Sits under Won, which sits under End, so the button is reachable only while both parents
        // are active.
        s.next = panel("Next", s.won->GetTransform());
        s.unbuilt = panel("Unbuilt", s.end->GetTransform());

        // The cover spans the screen and blocks touches until it has faded. Tests that press the
        // joystick have to wait for that first.
        Engine::Image* cover = MakeImage("Fade", root, {800, 600});
        s.fade = cover->GetGameObject().AddComponent<Trevane::Fade>();
        s.fade->image = cover;
        // Other tests depend on how quick this makes the fade: the joystick tests wait 0.3 s for
        // the cover to clear, and the menu tests allow 30 frames, half a second, for fading out
        // and loading.
        s.fade->time = 4.0f;
        s.fade->FadeOut();  // designed covering; the screen fades it in

        GameObject* sounds = panel("Sounds", root);
        auto* source = sounds->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        std::vector<Olvesk::GameKit::Sound> list(1);
        list[0].id = "click";
        list[0].clips = {SoundTest::Clip("click", 0.05f)};
        auto* container = sounds->AddComponent<Olvesk::GameKit::SoundContainer>(list, source);

        // The panels are wired but not switched here; which of them is up is left to the screen's
        // own first frame.
        GameUI& ui = *s.ui;
        ui.coinTween = s.coinTween;
        ui.coinText = s.coinText;
        ui.preScreen = s.pre;
        ui.vibrationToggle = s.toggle;
        ui.gameScreen = s.game;
        ui.currentLevel = s.title;
        ui.crosshair = s.crosshair;
        ui.hint = s.hint;
        ui.joy = s.joy;
        ui.weaponIcon = s.weaponIcon;
        ui.boosterIcon = s.boosterIcon;
        ui.hitMarker = s.hitMarker;
        ui.damageIndicator = damage;
        ui.healthbar = health;
        ui.hitSound = emitter;
        ui.endScreen = s.end;
        ui.wonGroup = s.won;
        ui.levelComplete = s.complete;
        ui.enemies = s.kills;
        ui.coins = s.earned;
        ui.loseGroup = s.lose;
        ui.nextButton = s.next;
        ui.unbuiltGroup = s.unbuilt;
        ui.fade = s.fade;
        ui.soundContainer = container;
    }

    // Which of the three panels are up, as "pre", "game", "end" joined.
    std::string Panels() const {
        // Each name is followed by a space, so a single panel reads as "game ". Two panels up at
        // once would show as a longer string and fail the comparison.
        std::string out;
        if (screen.pre->ActiveSelf()) out += "pre ";
        if (screen.game->ActiveSelf()) out += "game ";
        if (screen.end->ActiveSelf()) out += "end ";
        return out;
    }
    // Whole frames until `seconds` of game time have passed.
    void Seconds(float seconds) {
        // The small tolerance in the loop keeps rounding from adding a frame: 0.3 s is 18 frames
        // of 1/60 s, even if their sum falls slightly short of it.
        const float end = Engine::Time::GameTime() + seconds;
        while (Engine::Time::GameTime() < end - 1e-4f) app->Step(kFrame);
    }
    // Wins levels until the level index is `index` and leaves the state in Game.
    static void PlayUpTo(int index) {
        // The loop relies on each win raising the index by one. PlayUpTo(2) wins two levels and
        // then starts the third; an index already reached goes straight to StartGame.
        while (GameController::LevelIndex() < index) {
            GameController::StartGame();
            GameController::GameOver(true);
        }
        GameController::StartGame();
    }

    LevelScreen screen;
};

TEST_F(GameUITest, LevelEnteredInGameShowsThePlayPanelAndFillsTheHudOnItsFirstFrame) {
    // The coins are added before the screen exists, so its first frame finds 12 as the starting
    // amount and not as a gain to animate.
    GameController::CoinsAdd(12);
    PlayUpTo(1);
    Build();
    Step();
    EXPECT_EQ(GameUI::Instance(), screen.ui);
    EXPECT_EQ(Panels(), "game ");
    // The index counts from 0 and the title from 1, so index 1 reads as level 2.
    EXPECT_EQ(screen.title->text, "LEVEL 2");
    EXPECT_EQ(screen.coinText->text, "12");
    EXPECT_FALSE(screen.coinTween->IsPlaying()) << "a difference of 0 plays nothing";
    EXPECT_FALSE(screen.fade->Showing()) << "the cover fades away";
    EXPECT_EQ(GameUI::Instance()->Joy(), screen.joy);
    EXPECT_NE(GameUI::Instance()->Healthbar(), nullptr);
    EXPECT_NE(GameUI::Instance()->DamageIndicator(), nullptr);
    EXPECT_NE(GameUI::Instance()->SoundContainer(), nullptr);
    // Nothing selected: the icons keep their scene pictures and nothing is loaded.
    EXPECT_FALSE(screen.weaponIcon->HasSprite());
    EXPECT_FALSE(screen.boosterIcon->HasSprite());
    EXPECT_FALSE(log.Contains("Resource not found"));
}

TEST_F(GameUITest, IconsComeFromThePicturesOfTheSelection) {
    // A resource folder of its own, each picture a different width so we can tell them apart.
    // Outside the save folder, which every SetUp empties.
    std::filesystem::path assets = dataDir.string() + "-assets";
    struct Picture {
        const char* path;
        int width;
    };
    const Picture pictures[] = {
        {"Icons/Weapons/glock", 1},        {"Icons/Weapons/rifle", 2},       {"Icons/Weapons/shotgun", 3},
        {"Icons/Boosters/fireBooster", 4}, {"Icons/Boosters/iceBooster", 5}, {"Icons/Boosters/dirtBooster", 6},
        {"Icons/Boosters/acidBooster", 7},
    };
    for (const Picture& p : pictures) {
        std::filesystem::path file = assets / (std::string(p.path) + ".png");
        // Weapons and boosters go into separate folders that do not exist yet.
        std::filesystem::create_directories(file.parent_path());
        std::vector<uint8_t> png = Engine::Texture2D(p.width, 1).EncodeToPNG();
        // The stream is a temporary that closes at the end of the statement, so the picture is
        // complete before anything loads it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    struct Case {
        WeaponTypes weapon;
        BoosterTypes booster;
        int weaponWidth;
        int boosterWidth;
    };
    // Width identifies the picture: Pistol must show glock, 1 wide, and Fire its booster, 4 wide.
    // There are four boosters but three weapons, so Pistol appears twice.
    const Case cases[] = {
        {WeaponTypes::Pistol, BoosterTypes::Fire, 1, 4},
        {WeaponTypes::Rifle, BoosterTypes::Ice, 2, 5},
        {WeaponTypes::Shotgun, BoosterTypes::Dirt, 3, 6},
        {WeaponTypes::Pistol, BoosterTypes::Acid, 1, 7},
    };
    for (const Case& c : cases) {
        // Each case needs a new app, so the fixture is taken down and set up again by hand. The
        // calls stay paired, because the framework's own SetUp came before the loop and its
        // TearDown follows it.
        TearDown();
        SetUp();
        // Set again after each SetUp, because the resource root and the loader belong to the state
        // that was just torn down.
        Engine::Resources::SetRoot(assets.string());
        Engine::Texture2D::RegisterResourceLoader();
        // The selection has to be made before the first frame, when the icons are filled.
        GameController::SelectedWeapon = c.weapon;
        GameController::SelectedBooster = c.booster;
        GameController::StartGame();
        Build();
        Step();
        ASSERT_TRUE(screen.weaponIcon->HasSprite());
        ASSERT_TRUE(screen.boosterIcon->HasSprite());
        ASSERT_NE(screen.weaponIcon->GetSprite().texture, nullptr);
        EXPECT_EQ(screen.weaponIcon->GetSprite().texture->Width(), c.weaponWidth);
        EXPECT_EQ(screen.boosterIcon->GetSprite().texture->Width(), c.boosterWidth);
    }
    // The error code overload does not throw, so a failed clean-up cannot fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(assets, ignored);
}

TEST_F(GameUITest, LossRestartAndPlayWalkThroughThePanels) {
    GameController::StartGame();
    Build();
    Step();
    EXPECT_EQ(Panels(), "game ");

    GameController::GameOver(false);
    // The panels change on the next frame, not inside GameOver.
    Step();
    EXPECT_EQ(Panels(), "end ");
    EXPECT_TRUE(screen.lose->ActiveSelf());
    EXPECT_FALSE(screen.won->ActiveSelf());

    screen.ui->Restart();
    // The state changes within the button call itself; the panel follows one frame later.
    EXPECT_EQ(GameController::GameState(), GameStates::Pre);
    Step();
    EXPECT_EQ(Panels(), "pre ");

    screen.ui->Play();
    EXPECT_EQ(GameController::GameState(), GameStates::Game);
    Step();
    EXPECT_EQ(Panels(), "game ");
    // Each button clicked and vibrated for 10 ms at amplitude 10.
    using Buzz = std::pair<long long, int>;
    // Two entries, one for Restart and one for Play. The loss in between adds none.
    EXPECT_EQ(Vibrations(), (std::vector<Buzz>{{10, 10}, {10, 10}}));
}

TEST_F(GameUITest, WinWritesTheLevelJustPlayedWithKillsAndCoinsEarned) {
    PlayUpTo(2);  // the title shows 3
    // A level driver that counts but does not run its level (kept disabled between calls).
    GameObject* driverObject = GameObject::Create("Level");
    // Created after the two earlier wins, so only the coins added from here on count as earned in
    // this level.
    auto* driver = driverObject->AddComponent<Trevane::LevelController>();
    driver->Enemies = 4;
    GameController::CoinsAdd(7);  // earned while the driver listens
    // Disabled before the first frame, so that it never starts its own level. Its counts must stay
    // readable, since the end panel takes the 4 and the 7 from it.
    driver->SetEnabled(false);
    Build();
    Step();
    ASSERT_EQ(screen.title->text, "LEVEL 3");

    GameController::GameOver(true);
    // The win has already moved the index on to the next level, yet the text must name the one
    // just finished. No frame has run since GameOver, so these texts are written during the state
    // change itself.
    EXPECT_EQ(screen.complete->text, "LEVEL 3 COMPLETE!");
    EXPECT_EQ(screen.kills->text, "ENEMIES x4");
    EXPECT_EQ(screen.earned->text, "<color=#ffc100>7</color> COINS EARNED");
    EXPECT_TRUE(screen.won->ActiveSelf());
    EXPECT_FALSE(screen.lose->ActiveSelf());
    Step();
    EXPECT_EQ(Panels(), "end ");
}

TEST_F(GameUITest, EndPanelWithoutALevelDriverShowsZeroCounts) {
    GameController::StartGame();
    // The level is lost before the screen exists, so the screen hears of no change and must take
    // the result from the current state.
    GameController::GameOver(false);
    Build();
    Step();  // a screen that starts in Lost fills its end panel
    EXPECT_EQ(Panels(), "end ");
    // Without a LevelController there is nothing to count, so the texts fall back to 0.
    EXPECT_EQ(screen.kills->text, "ENEMIES x0");
    EXPECT_EQ(screen.earned->text, "<color=#ffc100>0</color> COINS EARNED");
    EXPECT_TRUE(screen.lose->ActiveSelf());
}

TEST_F(GameUITest, CoinGainsAnimateWhileSpendsOnlyUpdateTheText) {
    GameController::StartGame();
    Build();
    Step();
    GameController::CoinsAdd(5);
    EXPECT_TRUE(screen.coinTween->IsPlaying());
    // Text and animation both react inside CoinsAdd, before another frame runs.
    EXPECT_EQ(screen.coinText->text, "5");
    // Long enough for the 0.3 s bump to end, so that an animation seen after the spend could only
    // come from the spend.
    Seconds(1.0f);
    ASSERT_FALSE(screen.coinTween->IsPlaying());

    // 5 - 2 leaves 3. The text follows at once, but a loss of coins must not start the bump.
    ASSERT_TRUE(GameController::CoinsSpend(2));
    EXPECT_FALSE(screen.coinTween->IsPlaying());
    EXPECT_EQ(screen.coinText->text, "3");
}

TEST_F(GameUITest, VibrationToggleIsIgnoredInTheFirstSecondAndThenSwitchesVibration) {
    ASSERT_TRUE(Olvesk::GameKit::Settings::Vibration());
    Build();
    Step();
    EXPECT_FALSE(screen.toggle->IsOn()) << "toggle on means vibration off";

    screen.toggle->SetIsOn(true);  // too early
    EXPECT_TRUE(Olvesk::GameKit::Settings::Vibration());
    // The early click moved the toggle without changing the setting. It is put back silently, so
    // that the next SetIsOn(true) is a real change again.
    screen.toggle->SetIsOnWithoutNotify(false);
    Seconds(1.0f);
    // The ignored click must not have vibrated either.
    EXPECT_TRUE(Vibrations().empty());

    screen.toggle->SetIsOn(true);
    EXPECT_FALSE(Olvesk::GameKit::Settings::Vibration());
    EXPECT_TRUE(Vibrations().empty()) << "the click after switching off does not vibrate";
    // The setting changes before the click feedback, so switching vibration on is felt while
    // switching it off is not. That leaves one vibration in total.
    screen.toggle->SetIsOn(false);
    EXPECT_TRUE(Olvesk::GameKit::Settings::Vibration());
    EXPECT_EQ(Vibrations().size(), 1u);
}

TEST_F(GameUITest, HitMarkerFlashesGreenAndFadesInAThirdOfASecond) {
    GameController::StartGame();
    Build();
    Step();
    screen.ui->Hit();
    EXPECT_EQ(screen.hitMarker->color, Engine::Color(0, 1, 0, 1));
    EXPECT_TRUE(screen.hitSource->IsPlaying());
    // Alpha drops by 3 per second: two frames of 0.05 s take off 0.3 and leave 0.7.
    Step(2, 0.05f);
    EXPECT_NEAR(screen.hitMarker->color.a, 0.7f, 1e-4f);
    // A new hit starts again from full alpha instead of adding to the 0.7 that is left.
    screen.ui->Hit();  // 0.1 s after the first
    EXPECT_EQ(screen.hitMarker->color.a, 1.0f);
    // Six frames are 0.3 s, which takes off 0.9 and leaves 0.1.
    Step(6, 0.05f);
    EXPECT_NEAR(screen.hitMarker->color.a, 0.1f, 1e-4f);
    // The next frame would take off 0.15 from the remaining 0.1, so the alpha has to stop at
    // exactly 0.
    Step(1, 0.05f);
    EXPECT_EQ(screen.hitMarker->color.a, 0.0f);
    EXPECT_EQ(screen.hitMarker->color.g, 1.0f) << "colour channels unchanged";
}

TEST_F(GameUITest, JoystickIsInertWhileNoEnemyIsClose) {
    GameController::StartGame();
    Build();
    Step();
    Seconds(0.3f);  // the cover has faded and lets touches through
    // Guards the premise: the flag is static, and a value left over from elsewhere would make the
    // stick work.
    ASSERT_FALSE(Trevane::Player::EnemiesClose());
    Push(kJoyCentre, PointerPhase::Began);
    Push(kJoyCentre + Vector2(40, 0), PointerPhase::Moved);
    Step();
    EXPECT_FALSE(screen.joy->Pressing());
    EXPECT_FALSE(screen.joy->Dragging());
    EXPECT_EQ(screen.joy->Value(), Vector2::Zero());
    // The time since the last press starts at the full delay, not at 0. That is why the hint can
    // show as soon as enemies come close.
    EXPECT_EQ(screen.ui->LastPressed(), GameUI::HintDelay);
    EXPECT_FALSE(screen.crosshair->ActiveSelf());
    EXPECT_FALSE(screen.hint->ActiveSelf());
    // Half a second in which a running counter would have moved on.
    Step(30);
    EXPECT_EQ(screen.ui->LastPressed(), GameUI::HintDelay) << "counted only while enemies are close";
    // Lifts the finger, so that no press is left open when the test ends.
    Push(kJoyCentre + Vector2(40, 0), PointerPhase::Ended);
    Step();
}

TEST_F(GameUITest, WithEnemiesCloseTheStickWorksAndTheHintWaitsFiveSecondsWithoutATouch) {
    GameController::StartGame();
    Build();
    Step();
    Seconds(0.3f);  // the cover has faded and lets touches through
    // Set directly, as there is no player or enemy in this scene to do it.
    Trevane::Player::SetEnemiesClose(true);
    Step();
    EXPECT_TRUE(screen.crosshair->ActiveSelf());
    EXPECT_TRUE(screen.hint->ActiveSelf()) << "shown the first time enemies come close";

    Push(kJoyCentre, PointerPhase::Began);
    Push(kJoyCentre + Vector2(32, 0), PointerPhase::Moved);
    Step();
    EXPECT_TRUE(screen.joy->Pressing());
    EXPECT_TRUE(screen.joy->Dragging());
    // The value is a fraction and not pixels: 32 to the right gives 0.25, and the sign follows the
    // drag.
    EXPECT_NEAR(screen.joy->Value().x, 0.25f, 1e-5f);
    Push(kJoyCentre + Vector2(32, 0), PointerPhase::Ended);
    Step();
    // The touch restarted the wait, so the hint goes although the enemies are still close.
    EXPECT_FALSE(screen.hint->ActiveSelf());

    // 4.8 s is just short of the five-second delay, and the further 0.4 s makes 5.2 and passes it.
    Seconds(4.8f);
    EXPECT_FALSE(screen.hint->ActiveSelf());
    Seconds(0.4f);
    EXPECT_TRUE(screen.hint->ActiveSelf());
}

TEST_F(GameUITest, NextHidesItselfFadesOutAndLoadsTheMenu) {
    int menuLoads = 0;
    // The position in the list is the scene index: Menu is 0 and Level is 1. The menu only counts
    // its loads, and the level builds the screen as part of its own load.
    Engine::SceneManager::SetBuildList({
        {"Menu", [&](Engine::Scene&) { ++menuLoads; }},
        {"Level", [this](Engine::Scene&) { Build(); }},
    });
    Engine::SceneManager::LoadScene(1);
    // LoadScene only queues the scene. Without this call Build would not have run yet and `screen`
    // would hold null pointers.
    Engine::SceneManager::ApplyPendingLoads();
    GameController::StartGame();
    Step();
    GameController::GameOver(true);
    Step();
    // Checks the parents too: Next counts as visible only if the end panel and the won group are
    // both up.
    ASSERT_TRUE(screen.next->ActiveInHierarchy());

    screen.ui->Next();
    EXPECT_FALSE(screen.next->ActiveSelf()) << "cannot be pressed twice";
    EXPECT_TRUE(screen.fade->Showing());
    // Leaving does not reset the game state.
    EXPECT_EQ(GameController::GameState(), GameStates::Won);
    // Stops on the frame that loads the menu, or after 30 frames if it never does. From the load
    // on, the pointers in `screen` must not be used.
    for (int i = 0; i < 30 && menuLoads == 0; ++i) Step();
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(GameUI::Instance(), nullptr) << "the destroyed screen reads as none";
}

// A level that could not be built: the state stays Game, and instead of the HUD the end panel
// shows only the way back to the menu.
TEST_F(GameUITest, ALevelThatCouldNotBeBuiltOffersTheMenu) {
    int menuLoads = 0;
    Engine::SceneManager::SetBuildList({
        {"Menu", [&](Engine::Scene&) { ++menuLoads; }},
        {"Level",
         [this](Engine::Scene&) {
             Build();
             GameObject::Create("Level")->AddComponent<Trevane::LevelController>();  // no generator
         }},
    });
    // Hides the fixture's member of the same name for the rest of this test.
    Engine::Log::Capture log;
    // The state is already Game when the level loads, so the screen would normally open on its
    // play panel.
    GameController::StartGame();
    Engine::SceneManager::LoadScene(1);
    Engine::SceneManager::ApplyPendingLoads();
    // Gives the driver frames to start and fail, and the screen a frame to notice it.
    Step(3);
    ASSERT_TRUE(Trevane::LevelController::instance()->LevelBuildFailed());
    EXPECT_EQ(GameController::GameState(), GameStates::Game);
    EXPECT_EQ(Panels(), "end ");
    // Won and lose stay down because the level has no result; only the notice is shown within the
    // end panel.
    EXPECT_TRUE(screen.unbuilt->ActiveSelf());
    EXPECT_FALSE(screen.won->ActiveSelf());
    EXPECT_FALSE(screen.lose->ActiveSelf());

    // Must lead to the menu from the Game state as well, not only after a result.
    screen.ui->Next();  // the group's button
    for (int i = 0; i < 30 && menuLoads == 0; ++i) Step();
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(GameUITest, TheUnbuiltNoticeStaysHiddenForABuiltLevelAndItsResult) {
    // Built before the game starts, so the screen goes through the change to Game instead of
    // finding it already set.
    Build();
    GameController::StartGame();
    Step();
    EXPECT_FALSE(screen.unbuilt->ActiveSelf());
    // A loss opens the same end panel that holds the notice, so the notice has to be hidden on its
    // own and not just through its parent.
    GameController::GameOver(false);
    Step();
    EXPECT_EQ(Panels(), "end ");
    EXPECT_FALSE(screen.unbuilt->ActiveSelf());
    EXPECT_TRUE(screen.lose->ActiveSelf());
}

}  // namespace
}  // namespace ScreensTest
