// Localization costs: loading the shipped table, one lookup, splitting one line.

#include "kit/LanguageManager.h"

#include "flow/Settings.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

namespace {

using Olvesk::GameKit::LanguageManager;

void BM_LoadShippedTable(benchmark::State& state) {
    Engine::App app;
    Engine::Log::Capture quiet;
    for (auto _ : state) {
        // The reset sits inside the timed loop, so the reported time covers clearing the statics
        // as well as Init.
        LanguageManager::ResetStatics();
        LanguageManager::Init();
    }
}
BENCHMARK(BM_LoadShippedTable);

void BM_GetString(benchmark::State& state) {
    Engine::App app;
    Engine::Log::Capture quiet;
    // Loading happens once before the loop, and the key string is built outside it too, so only
    // the lookup is timed.
    LanguageManager::Init();
    const std::string id = "coins_earned";
    for (auto _ : state) benchmark::DoNotOptimize(LanguageManager::GetString(id));
}
BENCHMARK(BM_GetString);

void BM_ParseQuotedLine(benchmark::State& state) {
    // Six commas, two of them inside quotes: five fields when quotes are honoured, seven pieces if
    // split at every comma. Each \\n is a backslash and an n, not a line break.
    const std::string line =
        "hint,Hold and drag\\nto aim and shoot,\"Зажмите и ведите,\\nчтобы целиться и стрелять\",\"Halten und "
        "ziehen,\\num zu zielen und zu schießen\",Mantén pulsado y arrastra\\npara apuntar y disparar";
    for (auto _ : state) benchmark::DoNotOptimize(LanguageManager::Parse(line));
}
BENCHMARK(BM_ParseQuotedLine);

}  // namespace
