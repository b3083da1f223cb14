// LevelController: the level sized from the level index, the win declared only in Game, the
// counters kept across a rebuild in place, the sector refreshed on real time.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Time.h"
#include "level/DamageInfo.h"
#include "tests/level/PlayerTestScene.h"

namespace {

using Engine::Vector3;
using Olvesk::GameKit::BoosterTypes;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;
using Trevane::Enemy;
using Trevane::LevelController;
using Trevane::Player;

// The driver is the kit's; the game's name for it is an alias of the same class.
static_assert(std::is_same_v<Trevane::LevelController, Olvesk::GameKit::LevelController>);
static_assert(std::is_same_v<Trevane::OnLevelChanged, Olvesk::GameKit::OnLevelChanged>);

// One row of the sizing table: a level index and the three sizes expected for it.
struct SizeCase {
    int level;
    int buildings, enemies, maxTemplate;
};

TEST(LevelControllerSize, FollowsTheLevelIndexAndStaysInItsLimits) {
    const SizeCase cases[] = {
        {-5, 2, 1, 1}, {0, 2, 1, 1},  {2, 2, 1, 1},  {3, 3, 1, 1},    {4, 3, 2, 1},  {5, 3, 2, 1},
        {6, 4, 3, 1},  {7, 4, 3, 1},  {8, 4, 4, 2},  {9, 5, 4, 2},    {11, 5, 4, 2}, {12, 6, 4, 3},
        {15, 7, 4, 3}, {17, 7, 4, 3}, {18, 8, 4, 3}, {1000, 8, 4, 3},
    };
    for (const SizeCase& c : cases) {
        const LevelController::LevelSize s = LevelController::SizeFor(c.level);
        EXPECT_EQ(s.buildings, c.buildings) << "level " << c.level;
        EXPECT_EQ(s.enemiesPerBuilding, c.enemies) << "level " << c.level;
        EXPECT_EQ(s.maxEnemyIndex, c.maxTemplate) << "level " << c.level;
    }
}

class LevelControllerTest : public PlayerTestScene::Fixture {
protected:
    // The level scene as the menu leaves it: state Game, then the scene's objects.
    LevelController* MakeScene(int levelIndex) {
        PlayerTestScene::UseLevelIndex(levelIndex);
        GameController::StartGame();
        // Away from the entry point, so a player whom the build fails to move can't pass the start
        // position check.
        player = MakePlayer({50, 0, 50});
        LevelController* lc = Engine::GameObject::Create("Level")->AddComponent<LevelController>();
        // Must be set before the first frame, since that is when the level gets built.
        lc->generator = MakeGenerator();
        // Each call adds a handler, so one left over from an earlier scene would count the same
        // build twice.
        LevelController::onLevelChanged.Add([this](LevelController&) { ++levelsBuilt; });
        return lc;
    }

    // A sector without enemies gets no key, so comparing whole maps also catches a missing or an
    // extra sector.
    static std::map<int, int> EnemiesPerSector() {
        std::map<int, int> counts;
        for (const Enemy* e : Enemy::Enemies()) ++counts[e->Sector()];
        return counts;
    }

    // Kills every registered enemy the way projectiles do: in its own sector.
    static void KillAll(LevelController& lc) {
        // A copy, because kills take enemies out of the registry while this loop runs.
        const std::vector<Enemy*> all = Enemy::Enemies();
        for (Enemy* e : all) {
            lc.SetCurrentSector(e->Sector());
            e->Damage(Trevane::DamageInfo(1e6f, BoosterTypes::None, e->GetTransform().Position()));
        }
    }

    Player* player = nullptr;
    // Builds announced through onLevelChanged; a test that makes several scenes has to zero it
    // itself.
    int levelsBuilt = 0;
};

TEST_F(LevelControllerTest, FirstFrameBuildsTheLevelOfTheIndexAndPlacesThePlayer) {
    struct Case {
        int level;
        std::map<int, int> perSector;
    };
    const Case cases[] = {
        {0, {{0, 1}, {1, 1}}},
        {18, {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 1}}},  // the boss alone last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        app.emplace();  // the last case's App goes first, and with it every static of its run
        levelsBuilt = 0;
        LevelController* lc = MakeScene(c.level);
        EXPECT_EQ(LevelController::instance(), lc);

        app->Step(1.0f / 60.0f);

        EXPECT_EQ(EnemiesPerSector(), c.perSector);
        ASSERT_EQ(player->path.size(), c.perSector.size() + 1);
        const Vector3 start = player->GetTransform().Position();
        EXPECT_FLOAT_EQ(start.x, player->path[0].x);
        EXPECT_FLOAT_EQ(start.y, -0.5f);
        EXPECT_FLOAT_EQ(start.z, player->path[0].z);
        EXPECT_EQ(levelsBuilt, 1);
        EXPECT_EQ(GameController::GameState(), GameStates::Game);
    }
}

TEST_F(LevelControllerTest, OutsideGameTimeStandsStillAndNoWinIsDeclared) {
    // No generator: nothing is built, so the registry is empty from the start.
    Engine::Log::Capture log;
    player = MakePlayer();
    LevelController* lc = Engine::GameObject::Create("Level")->AddComponent<LevelController>();
    app->Run(3);
    for (GameStates s : {GameStates::Pre, GameStates::Lost}) {
        if (s == GameStates::Lost) {
            // No frame runs between these two calls: a step in Game with an empty registry would
            // declare a win.
            GameController::StartGame();
            GameController::GameOver(false);
        }
        ASSERT_EQ(GameController::GameState(), s);
        const float before = lc->LevelTime();
        app->Run(30);
        EXPECT_FLOAT_EQ(lc->LevelTime(), before);
        EXPECT_EQ(GameController::GameState(), s);
        // A win would have raised the index to 1.
        EXPECT_EQ(GameController::LevelIndex(), 0);
    }
}

// A level that could not be built is no win: the state stays Game, the level index stays,
// one line says why, and a later build that works plays as ever.
TEST_F(LevelControllerTest, ALevelThatFailedToBuildIsNeverWon) {
    const char* cases[] = {"no building templates", "no generator"};
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        app.emplace();  // the last case's App goes first, and with it every static of its run
        LevelController* lc = MakeScene(0);
        Trevane::Generator* generator = lc->generator.Get();
        std::vector<Engine::Ref<Engine::GameObject>> buildings = generator->buildings;
        if (std::string(c) == "no generator")
            lc->generator = nullptr;
        else
            generator->buildings.clear();
        Engine::Log::Capture log;
        app->Run(120);
        EXPECT_EQ(GameController::GameState(), GameStates::Game);
        EXPECT_EQ(GameController::LevelIndex(), 0);
        EXPECT_TRUE(lc->LevelBuildFailed());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);

        // Mended and restarted: built, played, won.
        generator->buildings = buildings;
        lc->generator = generator;
        GameController::RestartGame();
        EXPECT_FALSE(lc->LevelBuildFailed());
        GameController::StartGame();
        app->Step(1.0f / 60.0f);
        KillAll(*lc);
        app->Step(1.0f / 60.0f);
        EXPECT_EQ(GameController::GameState(), GameStates::Won);
    }
}

TEST_F(LevelControllerTest, LastKillWinsAtTheNextFrameAndCountsTheKills) {
    LevelController* lc = MakeScene(0);
    app->Run(10);
    ASSERT_EQ(Enemy::Enemies().size(), 2u);
    const int coinsBefore = GameController::Coins();
    EXPECT_GT(lc->LevelTime(), 0.0f);

    KillAll(*lc);
    EXPECT_TRUE(Enemy::Enemies().empty());
    EXPECT_EQ(GameController::GameState(), GameStates::Game);  // not before the controller's step

    // The controller finds the registry empty in its own step, so one frame is enough to turn the
    // last kill into a win.
    app->Step(1.0f / 60.0f);
    EXPECT_EQ(GameController::GameState(), GameStates::Won);
    EXPECT_EQ(GameController::LevelIndex(), 1);
    // Enemies counts kills, not the living: it reads 2 when the registry is empty.
    EXPECT_EQ(lc->Enemies, 2);
    EXPECT_EQ(lc->CoinsEarned(), GameController::Coins() - coinsBefore);
    EXPECT_GT(lc->CoinsEarned(), 0);

    const float wonAt = lc->LevelTime();
    app->Run(30);
    EXPECT_FLOAT_EQ(lc->LevelTime(), wonAt);
    EXPECT_EQ(GameController::LevelIndex(), 1);  // won once
}

TEST_F(LevelControllerTest, RestartAfterALossRebuildsInPlaceKeepingTheCounts) {
    LevelController* lc = MakeScene(4);
    app->Run(40);
    // One kill, then the player dies.
    Enemy* victim = Enemy::Enemies().front();
    lc->SetCurrentSector(victim->Sector());
    victim->Damage(Trevane::DamageInfo(1e6f, BoosterTypes::None, Vector3()));
    const int earned = lc->CoinsEarned();
    ASSERT_GT(earned, 0);
    player->Damage(Trevane::DamageInfo(1e6f, BoosterTypes::None, Vector3()));
    ASSERT_EQ(GameController::GameState(), GameStates::Lost);
    app->Run(5);
    const std::vector<Vector3> oldPath = player->path;

    GameController::RestartGame();  // Pre: a new level at once
    // One build came from the first frame, the other from inside RestartGame, with no step in
    // between.
    EXPECT_EQ(levelsBuilt, 2);
    EXPECT_FLOAT_EQ(lc->LevelTime(), 0.0f);
    // The clock starts over, but the kill and its coins from the lost attempt still count.
    EXPECT_EQ(lc->Enemies, 1);
    EXPECT_EQ(lc->CoinsEarned(), earned);
    const Vector3 start = player->GetTransform().Position();
    EXPECT_FLOAT_EQ(start.x, player->path[0].x);
    EXPECT_FLOAT_EQ(start.z, player->path[0].z);
    EXPECT_EQ(player->WaypointIndex(), 0);
    // The new attempt starts whole.
    EXPECT_FLOAT_EQ(player->HP(), player->maxHP);

    app->Run(2);  // the old level's objects go at the end of the frame
    GameController::StartGame();
    app->Run(2);
    EXPECT_EQ(GameController::GameState(), GameStates::Game);
    EXPECT_FALSE(Enemy::Enemies().empty());
    // ... and can be lost again.
    player->Damage(Trevane::DamageInfo(1e6f, BoosterTypes::None, Vector3()));
    EXPECT_EQ(GameController::GameState(), GameStates::Lost);
}

TEST_F(LevelControllerTest, SectorRefreshesEveryPoint4SecondsOfRealTimeAlsoInSlowMotion) {
    LevelController* lc = MakeScene(0);
    app->Step(0.05f);  // first frame: the routine starts
    // Each 0.05 s frame is now only 0.0125 s of game time. A wait of 0.4 s in game time would take
    // 32 frames, against 8 in real time, so the refresh count below tells the two apart.
    Engine::Time::SetTimeScale(0.25f);
    std::vector<float> refreshes;
    for (int frame = 0; frame < 60; ++frame) {
        // A two-building level has no sector 99, so any other value after the step proves that a
        // refresh ran in that frame.
        lc->SetCurrentSector(99);  // the refresh overwrites it with the player's sector
        app->Step(0.05f);
        if (lc->CurrentSector() != 99) refreshes.push_back(Engine::Time::UnscaledTime());
    }
    // Sixty frames are 3 s; even at 9 frames per refresh that leaves room for six.
    ASSERT_GE(refreshes.size(), 6u);
    for (std::size_t i = 1; i < refreshes.size(); ++i) {
        const float gap = refreshes[i] - refreshes[i - 1];
        EXPECT_GE(gap, 0.4f - 1e-4f);
        // The wait can end only on a frame, so it may overrun 0.4 s by up to one 0.05 s frame;
        // 1e-4 absorbs float rounding.
        EXPECT_LT(gap, 0.45f + 1e-4f);
    }

    // Outside Game the sector keeps its value.
    GameController::GameOver(false);
    lc->SetCurrentSector(99);
    // Three seconds span several refresh intervals, so a routine still writing would have replaced
    // 99.
    app->Run(60, 0.05f);
    EXPECT_EQ(lc->CurrentSector(), 99);
}

TEST_F(LevelControllerTest, CoinsEarnedFollowsEveryBalanceChangeWhileEnabled) {
    Engine::Log::Capture log;
    player = MakePlayer();
    LevelController* lc = Engine::GameObject::Create("Level")->AddComponent<LevelController>();
    GameController::CoinsAdd(50);
    ASSERT_TRUE(GameController::CoinsSpend(20));
    // Spending counts against earnings: 50 - 20 = 30. No frame has run, so the figure follows the
    // balance at the moment of the change.
    EXPECT_EQ(lc->CoinsEarned(), 30);

    // Disabling stops the tracking but keeps the total, so the next 100 coins leave it at 30.
    lc->SetEnabled(false);
    GameController::CoinsAdd(100);
    EXPECT_EQ(lc->CoinsEarned(), 30);
}

}  // namespace
