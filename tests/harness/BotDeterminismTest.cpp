// The same seed gives the same run: the bot plays three levels from the title card twice with
// one seed, and a hash of (coins, kills, level index, player and enemy positions) taken every
// 60 frames comes out the same; another seed gives another hash. A stalled bot is reported; a
// paused game is no stall.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/GameController.h"
#include "harness/BotRun.h"
#include "harness/Session.h"
#include "level/Enemy.h"
#include "level/LevelController.h"
#include "level/Player.h"

namespace {

using Olvesk::GameKit::GameController;
using Trevane::Harness::Bot;
using Trevane::Harness::BotEnd;
using Trevane::Harness::RunBot;
using Trevane::Harness::Session;

// FNV-1a over the bytes of plain values.
struct Hash {
    std::uint64_t value = 1469598103934665603ull;
    template <class T>
    void Add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) value = (value ^ b) * 1099511628211ull;
    }
    void Add(const Engine::Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

struct Played {
    std::uint64_t hash = 0;
    int samples = 0;
    std::vector<Trevane::Harness::BotAttempt> attempts;
    std::string errors;
};

Played PlayThreeLevels(std::uint32_t seed) {
    Played run;
    Session session({.seed = seed});
    session.SaveProgress(0, 400);  // enough for the bot to shop
    session.BuildStart();
    Bot bot({.seed = seed, .attempts = 3});
    Hash hash;
    long frame = 0;
    const BotEnd end = RunBot(session, bot, 60 * 60 * 20, [&] {
        if (++frame % 60 != 0) return;
        ++run.samples;
        hash.Add(GameController::Coins());
        hash.Add(GameController::LevelIndex());
        if (const auto* level = Olvesk::GameKit::LevelController::instance()) hash.Add(level->Enemies);
        if (const Trevane::Player* player = Trevane::Player::Instance()) hash.Add(player->GetTransform().Position());
        for (const Trevane::Enemy* e : Trevane::Enemy::Enemies()) hash.Add(e->GetTransform().Position());
    });
    EXPECT_EQ(end, BotEnd::Finished);
    run.hash = hash.value;
    run.attempts = bot.Attempts();
    run.errors = session.ErrorLines();
    return run;
}

TEST(BotDeterminism, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
    const Played first = PlayThreeLevels(2024);
    const Played again = PlayThreeLevels(2024);
    const Played other = PlayThreeLevels(77);
    ASSERT_EQ(first.attempts.size(), 3u);
    EXPECT_GT(first.samples, 10);
    EXPECT_EQ(first.hash, again.hash);
    EXPECT_EQ(first.samples, again.samples);
    for (std::size_t i = 0; i < first.attempts.size(); ++i)
        EXPECT_EQ(Bot::CsvLine(first.attempts[i]), Bot::CsvLine(again.attempts[i]));
    EXPECT_NE(first.hash, other.hash);
    EXPECT_EQ(first.errors, "");
    EXPECT_EQ(other.errors, "");
}

TEST(BotDeterminism, ABotThatCannotGetOnIsReportedAsStalled) {
    // Told to play a weapon it neither owns nor can pay for, the bot waits in the menu.
    Session session;
    session.BuildMenu();
    Bot bot({.seed = 1, .attempts = 1, .weapon = Olvesk::GameKit::WeaponTypes::Shotgun, .stallSeconds = 120.0f});
    EXPECT_EQ(RunBot(session, bot, 60 * 200), BotEnd::Stalled);
    EXPECT_GE(Engine::Time::UnscaledTime(), 120.0f);
    EXPECT_LT(Engine::Time::UnscaledTime(), 125.0f);
    EXPECT_TRUE(bot.Attempts().empty());
}

TEST(BotDeterminism, APausedGameIsNoStall) {
    // A watcher's Esc pauses the level (time scale 0): the bot waits, however long.
    Session session;
    session.BuildLevel(0, 3);
    Bot bot({.seed = 1, .attempts = 1});
    ASSERT_EQ(RunBot(session, bot, 120), BotEnd::OutOfFrames);  // Play pressed, the walk begins
    ASSERT_EQ(GameController::GameState(), Olvesk::GameKit::GameStates::Game);
    Engine::Input::SetKey(Engine::KeyCode::Escape, true);
    session.StepFrames(1);
    Engine::Input::SetKey(Engine::KeyCode::Escape, false);
    ASSERT_EQ(Engine::Time::TimeScale(), 0.0f) << "paused";
    EXPECT_EQ(RunBot(session, bot, 60 * 150), BotEnd::OutOfFrames);
    EXPECT_FALSE(bot.Stalled());
}

}  // namespace
