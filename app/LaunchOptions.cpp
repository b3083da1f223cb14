#include "app/LaunchOptions.h"

#include <cerrno>
#include <cstdlib>

namespace Trevane {

namespace {

bool ParseCount(const std::string& text, int& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < 0 || v > 1000000000L) return false;
    out = static_cast<int>(v);
    return true;
}

// "--name value" or "--name=value"; false when args[i] is another option. Sets error when
// the value is missing.
bool OptionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& value,
                 std::string& error) {
    const std::string& a = args[i];
    if (a == name) {
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return true;
        }
        value = args[++i];
        return true;
    }
    if (a.rfind(name + "=", 0) == 0) {
        value = a.substr(name.size() + 1);
        return true;
    }
    return false;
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
                value = args[++i];
            } else {
                value = a.substr(9);
            }
            if (!ParseCount(value, o.frames)) {
                o.error = "--frames needs a whole number of frames, not \"" + value + "\"";
                return o;
            }
        } else if (a == "--bot") {
            o.bot = true;
        } else {
            if (OptionValue(args, i, "--report", o.report, o.error) || OptionValue(args, i, "--weapon", o.weapon, o.error) ||
                OptionValue(args, i, "--booster", o.booster, o.error)) {
                if (!o.error.empty()) return o;
                continue;
            }
            std::string value;
            struct {
                const char* name;
                int* out;
            } const counts[] = {{"--levels", &o.levels}, {"--seed", &o.seed}, {"--start-level", &o.startLevel}};
            bool known = false;
            for (const auto& c : counts) {
                if (!OptionValue(args, i, c.name, value, o.error)) continue;
                known = true;
                if (!o.error.empty()) return o;
                if (!ParseCount(value, *c.out)) {
                    o.error = std::string(c.name) + " needs a whole number, not \"" + value + "\"";
                    return o;
                }
            }
            if (!known) {
                o.error = "unknown option \"" + a + "\"";
                return o;
            }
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
           "  --bot          the bot plays (in a data folder of its own), one line per level attempt\n"
           "  --levels N     level attempts the bot plays (default 10)\n"
           "  --seed S       random seed of the run (the bot's and the game's); same seed, same report\n"
           "  --report FILE  also write the attempts to FILE as CSV\n"
           "  --start-level L          the bot starts at level index L\n"
           "  --weapon W --booster B   the bot plays every level with this pair\n"
           "                           (pistol rifle shotgun / fire ice dirt acid)\n"
           "Environment: TREVANE_DATA_DIR overrides the data folder (default "
           "$XDG_DATA_HOME/trevane or ~/.local/share/trevane).\n";
}

}  // namespace Trevane
