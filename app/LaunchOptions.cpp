/*
 * Turns the command-line words into a LaunchOptions value and supplies the usage text. The
 * argc/argv overload copies its arguments into strings and hands them to the vector overload,
 * which walks them once from left to right. The first problem stores a message in error and ends
 * the walk, so options read before it stay set and later ones are not looked at.
 */
#include "app/LaunchOptions.h"

#include <cerrno>
#include <cstdlib>

namespace Trevane {

namespace {

// Writes out only on success, so a rejected value leaves the caller's frames at its default of -1.
bool ParseCount(const std::string& text, int& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // A value too big for long sets errno; leftover text such as the "x" in "12x" leaves end short
    // of the terminator. The upper limit keeps the cast to int in range.
    if (errno != 0 || *end != '\0' || v < 0 || v > 1000000000L) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

LaunchOptions ParseLaunchOptions(const std::vector<std::string>& args) {
    LaunchOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames" || a.rfind("--frames=", 0) == 0) {
            std::string value;
            if (a == "--frames") {
                if (i + 1 >= args.size()) {
                    o.error = "--frames needs a number of frames";
                    return o;
                }
                // Advancing i consumes the value, so the loop does not read it again as an option.
                // In "--frames --headless" the second word becomes the value and is refused for
                // its leading dash.
                value = args[++i];
            } else {
                value = a.substr(9);
            }
            if (!ParseCount(value, o.frames)) {
                o.error = "--frames needs a whole number of frames, not \"" + value + "\"";
                return o;
            }
        } else {
            o.error = "unknown option \"" + a + "\"";
            return o;
        }
    }
    return o;
}

LaunchOptions ParseLaunchOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseLaunchOptions(args);
}

std::string LaunchHelpText() {
    return "Usage: trevane [options]\n"
           "  --headless     run without a window or audio device, on the virtual clock\n"
           "  --frames N     stop after N frames\n"
           "  --help         show this list\n"
           "Environment: TREVANE_DATA_DIR overrides the data folder (default "
           "$XDG_DATA_HOME/trevane or ~/.local/share/trevane).\n";
}

}  // namespace Trevane
