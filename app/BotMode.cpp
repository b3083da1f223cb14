/*
 * Sets up, feeds and tears down one bot run. The constructor checks the options and points
 * TREVANE_DATA_DIR at a new temporary folder; the destructor clears the variable and deletes the
 * folder. Begin creates the bot, so it has to come before BeforeFrame, Done and Finish, which
 * dereference it. Each attempt comes back through Attempted as a CSV line, and Finish turns the
 * bot's end state and the captured error lines into the exit code.
 */
#include "app/BotMode.h"

#include <stdlib.h>

#include <cstdio>
#include <system_error>

#include "flow/ItemCatalogue.h"
#include "flow/ProgressData.h"
#include "flow/SaveLoad.h"

namespace Trevane {

namespace {

Harness::BotConfig ConfigFor(const LaunchOptions& options, std::uint32_t seed) {
    Harness::BotConfig config;
    config.seed = seed;
    config.attempts = options.levels;
    config.weapon = Harness::WeaponFromName(options.weapon);
    config.booster = Harness::BoosterFromName(options.booster);
    return config;
}

}  // namespace

// Each failed check fills error_ and returns with dataDir_ still empty, which tells the destructor
// there is nothing to undo.
BotMode::BotMode(const LaunchOptions& options) : options_(options) {
    if (!options.weapon.empty() && Harness::WeaponFromName(options.weapon) == Olvesk::GameKit::WeaponTypes::None) {
        error_ = "--weapon must be pistol, rifle or shotgun, not \"" + options.weapon + "\"";
        return;
    }
    if (!options.booster.empty() && Harness::BoosterFromName(options.booster) == Olvesk::GameKit::BoosterTypes::None) {
        error_ = "--booster must be fire, ice, dirt or acid, not \"" + options.booster + "\"";
        return;
    }
    if (!options.report.empty()) {
        // Opened before play so that a bad path ends the run early; an existing report is
        // overwritten.
        report_.open(options.report, std::ios::out | std::ios::trunc | std::ios::binary);
        if (!report_) {
            error_ = "cannot write the report \"" + options.report + "\"";
            return;
        }
        report_ << Harness::Bot::CsvHeader() << '\n' << std::flush;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "trevane-bot-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern then holds the
    // real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot make a data folder for the bot";
        return;
    }
    dataDir_ = pattern;
    ::setenv("TREVANE_DATA_DIR", dataDir_.c_str(), 1);
}

void BotMode::Begin(std::uint32_t seed) {
    bot_ = std::make_unique<Harness::Bot>(ConfigFor(options_, seed));
    // Capturing this is sound because BotMode owns the bot and cannot be copied.
    bot_->onAttempt = [this](const Harness::BotAttempt& a) { Attempted(a); };
    std::fputs((Harness::Bot::CsvHeader() + "\n").c_str(), stdout);
    std::fflush(stdout);
}

BotMode::~BotMode() {
    if (dataDir_.empty()) return;
    ::unsetenv("TREVANE_DATA_DIR");
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing out of the destructor.
    std::filesystem::remove_all(dataDir_, ignored);
}

void BotMode::WriteStartingSave() const {
    using namespace Olvesk::GameKit;
    if (options_.startLevel == 0 && options_.weapon.empty() && options_.booster.empty()) return;
    std::filesystem::create_directories(SaveLoad::DirPath());  // the file only; the store reads it at start
    ProgressData progress;
    progress.Level = options_.startLevel;
    // A pair the bot was told to play is owned from the start.
    if (const auto w = Harness::WeaponFromName(options_.weapon); w != WeaponTypes::None)
        progress.PurchasedItems[static_cast<std::size_t>(ItemCatalogue::SlotOf(w))] = true;
    if (const auto b = Harness::BoosterFromName(options_.booster); b != BoosterTypes::None)
        progress.PurchasedItems[static_cast<std::size_t>(ItemCatalogue::SlotOf(b))] = true;
    SaveLoad::SaveProgress(progress);
}

void BotMode::Attempted(const Harness::BotAttempt& attempt) {
    const std::string line = Harness::Bot::CsvLine(attempt);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
    // Flushing each line keeps finished attempts on file if the run dies later.
    if (report_.is_open()) report_ << line << '\n' << std::flush;
}

// A stall or an early stop outranks log errors: a stalled run with 2 error lines returns 3, and
// the summary still mentions both lines.
int BotMode::Finish() {
    const std::size_t errors = log_.Count(Engine::LogLevel::Error);
    std::string summary = "summary: " + Harness::Bot::Summary(bot_->Attempts());
    int code = 0;
    if (bot_->Stalled()) {
        summary += "; STALLED (no progress for 120 s of game time)";
        code = 3;
    } else if (!bot_->Finished()) {
        summary += "; stopped before every attempt was played";
        code = 4;
    }
    if (errors > 0) {
        summary += "; " + std::to_string(errors) + " error line(s) in the log";
        if (code == 0) code = 1;
    }
    std::fputs((summary + "\n").c_str(), stdout);
    std::fflush(stdout);
    return code;
}

}  // namespace Trevane
