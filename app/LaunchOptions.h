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
    std::string error;      // set when the command line is not understood
};

LaunchOptions ParseLaunchOptions(const std::vector<std::string>& args);
LaunchOptions ParseLaunchOptions(int argc, const char* const* argv);
// The text --help prints: one line per option.
std::string LaunchHelpText();

}  // namespace Trevane
