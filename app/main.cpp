// trevane: parses the command line and runs the game's start sequence (app/GameRunner).
#include <cstdio>

#include "app/GameRunner.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv) {
    Trevane::LaunchOptions options = Trevane::ParseLaunchOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "trevane: %s\n%s", options.error.c_str(), Trevane::LaunchHelpText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Trevane::LaunchHelpText().c_str(), stdout);
        return 0;
    }
    return Trevane::RunGame(options);
}
