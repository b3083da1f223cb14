// Bot play on the harness, headless: the real content, the bot at the controls from the title
// card, one game frame (1/60 s of virtual time) per iteration. "frames/s" is game frames per
// second of wall time; "x realtime" how much faster than a player that is.
//
// BM_BotPlay/0   the first levels (2 buildings, the menu in between)
// BM_BotPlay/18  the largest level size, all items owned

#include <benchmark/benchmark.h>

#include "harness/Bot.h"
#include "harness/Session.h"

namespace {

void BM_BotPlay(benchmark::State& state) {
    const int startLevel = static_cast<int>(state.range(0));
    Trevane::Harness::Session session({.seed = 5});
    if (startLevel > 0) session.SaveProgress(startLevel, 0, {0, 1, 2, 3, 4, 5, 6});
    session.BuildStart();
    Trevane::Harness::Bot bot({.seed = 5, .attempts = 1 << 30});
    for (auto _ : state) {
        bot.BeforeFrame();
        session.StepFrames(1);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["x realtime"] = benchmark::Counter(frames / 60.0, benchmark::Counter::kIsRate);
    state.counters["attempts"] = static_cast<double>(bot.Attempts().size());
}
BENCHMARK(BM_BotPlay)->Arg(0)->Arg(18)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
