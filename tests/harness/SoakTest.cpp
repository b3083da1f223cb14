// A long run stays clean and flat: the bot plays 21 level attempts in a row from the title card
// at the largest level size (so every attempt builds a level of the same size), without an
// error line, and the live objects and the heap in use after 20 attempts are within 5 % of
// those after 5 (both taken on the first frame of the next attempt, its level just built).

#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <cstddef>

#include "flow/GameController.h"
#include "flow/GameStates.h"
#include "harness/BotRun.h"
#include "harness/Session.h"
#include "level/LevelController.h"

namespace {

using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;
using Trevane::Harness::Bot;
using Trevane::Harness::BotEnd;
using Trevane::Harness::RunBot;
using Trevane::Harness::Session;

std::size_t HeapInUse() {
#ifdef __EMSCRIPTEN__  // dlmalloc's older form (the heap stays below 2 GiB there)
    const struct mallinfo info = mallinfo();
    return static_cast<std::size_t>(info.uordblks) + static_cast<std::size_t>(info.hblkhd);
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

struct Sample {
    std::size_t objects = 0;
    std::size_t heap = 0;
};

double Change(std::size_t before, std::size_t after) {
    return std::fabs(static_cast<double>(after) - static_cast<double>(before)) / static_cast<double>(before);
}

TEST(Soak, TwentyLevelsInARowWithoutErrorsAndWithFlatMemory) {
    // Level 18 and later all have the largest size: 8 buildings, 4 enemies each, all kinds.
    constexpr int kStartLevel = 18;
    constexpr int kAttempts = 21;
    Session session({.seed = 99});
    session.SaveProgress(kStartLevel, 0, {0, 1, 2, 3, 4, 5, 6});
    session.BuildStart();
    Bot bot({.seed = 99, .attempts = kAttempts});

    Sample fifth, twentieth;
    bool wasPlaying = false;
    const BotEnd end = RunBot(session, bot, 60L * 60 * 60, [&] {
        // The first frame of each attempt: the level has just been built.
        const bool playing = GameController::GameState() == GameStates::Game;
        if (playing && !wasPlaying) {
            const std::size_t started = bot.Attempts().size() + 1;
            if (started == 6) fifth = {Session::LiveObjects(), HeapInUse()};
            if (started == 21) twentieth = {Session::LiveObjects(), HeapInUse()};
        }
        wasPlaying = playing;
    });
    ASSERT_EQ(end, BotEnd::Finished);
    ASSERT_EQ(bot.Attempts().size(), static_cast<std::size_t>(kAttempts));
    EXPECT_EQ(session.ErrorLines(), "");
    ASSERT_GT(fifth.objects, 0u);
    ASSERT_GT(twentieth.objects, 0u);
    EXPECT_LE(Change(fifth.objects, twentieth.objects), 0.05)
        << "live objects " << fifth.objects << " -> " << twentieth.objects;
    EXPECT_LE(Change(fifth.heap, twentieth.heap), 0.05) << "heap bytes " << fifth.heap << " -> " << twentieth.heap;
    RecordProperty("objects5", static_cast<int>(fifth.objects));
    RecordProperty("objects20", static_cast<int>(twentieth.objects));
    RecordProperty("heap5", static_cast<int>(fifth.heap));
    RecordProperty("heap20", static_cast<int>(twentieth.heap));
    std::printf("live objects %zu -> %zu, heap bytes %zu -> %zu, %d frames\n", fifth.objects, twentieth.objects,
                fifth.heap, twentieth.heap, bot.Frames());
}

}  // namespace
