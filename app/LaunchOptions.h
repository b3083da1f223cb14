#pragma once
// LaunchOptions: the command line of the trevane executable. Parsing never exits or
// prints; main decides what to do with an error or --help.

#include <string>
#include <vector>

namespace Trevane {

struct LaunchOptions {
    bool headless = false;  // no window, no audio device, virtual clock
    int frames = -1;        // stop after this many frames; -1 = until quit
    bool help = false;
    // The bot plays instead of a person (harness/Bot.h), in a data folder of its own.
    bool bot = false;
    int levels = 10;     // --levels: level attempts the bot plays
    int seed = -1;       // --seed: the random seed (bot and game); -1 = TREVANE_SEED or the clock
    std::string report;  // --report: CSV of the attempts; empty = none
    int startLevel = 0;  // --start-level: the level index the bot's progress starts at
    std::string weapon;  // --weapon / --booster: the pair every level is played with
    std::string booster;
    bool fullscreen = false;  // --fullscreen: the window fills the display
    int width = 0;            // --size WxH: the window's size; 0 = fit the display
    int height = 0;
    std::string error;  // set when the command line is not understood
};

LaunchOptions ParseLaunchOptions(const std::vector<std::string>& args);
LaunchOptions ParseLaunchOptions(int argc, const char* const* argv);
// The text --help prints: one line per option.
std::string LaunchHelpText();

}  // namespace Trevane
