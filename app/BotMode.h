#pragma once
// BotMode: `trevane --bot`. The bot (harness/Bot.h) plays the whole flow in a data folder of
// its own (made fresh, removed at the end, so the player's saves stay untouched and a run
// repeats), one line per level attempt on stdout and, with --report, as CSV in that file,
// then a summary line. The log still goes to stderr; its error lines are counted.
//
// Exit codes: 0 every attempt ended in a win or a loss and no error line was written;
// 1 error lines; 3 a stall (no progress for 120 s of game time); 4 stopped before the
// attempts were played (window closed, --frames reached); 2 bad options.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/LaunchOptions.h"
#include "engine/core/Log.h"
#include "harness/Bot.h"

namespace Trevane {

class BotMode {
public:
    // The log capture starts here, so every line of the run is counted.
    explicit BotMode(const LaunchOptions& options);
    ~BotMode();
    BotMode(const BotMode&) = delete;
    BotMode& operator=(const BotMode&) = delete;

    // Set when the options cannot be played (an unknown weapon, a report that cannot be written).
    const std::string& Error() const { return error_; }

    // The bot, playing with this seed.
    void Begin(std::uint32_t seed);
    // With the App alive and before the start sequence: the progress the bot starts from.
    void WriteStartingSave() const;
    void BeforeFrame() { bot_->BeforeFrame(); }
    bool Done() const { return bot_->Finished() || bot_->Stalled(); }
    // Prints the summary; the process exit code.
    int Finish();

private:
    void Attempted(const Harness::BotAttempt& attempt);

    LaunchOptions options_;
    Engine::Log::Capture log_{true};
    std::unique_ptr<Harness::Bot> bot_;
    std::filesystem::path dataDir_;
    std::ofstream report_;
    std::string error_;
};

}  // namespace Trevane
