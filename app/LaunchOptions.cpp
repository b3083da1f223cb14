/*
 * Turns the argument list into a LaunchOptions in one pass from left to right, stopping at the
 * first argument it cannot accept. Options that take a value share one index with the loop, which
 * moves on when the value is a separate argument. Numbers are range-checked before they reach a
 * field, and a repeated option overwrites its earlier value. Fields set before a failure keep
 * their values, so callers test error before using anything else.
 */
#include "app/LaunchOptions.h"

#include <cerrno>
#include <cstdlib>

namespace Trevane {

namespace {

// Reads a decimal number from 0 to 1000000000 and writes out only on success, so a rejected value
// leaves the field as it was.
bool ParseCount(const std::string& text, int& out) {
    // strtol would accept a sign, and for empty text it returns 0 with end at the terminator,
    // which the later test would take for a valid number.
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    // strtol sets errno on overflow but does not clear it, so a stale value would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // Text left after the digits fails, as in "12a". The upper limit keeps the cast to int from
    // losing bits where long is wider.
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
        // True together with an error means the option was recognised but has no value, so callers
        // check error after a true result.
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return true;
        }
        // Moving the caller's index makes its loop skip the value, which is taken as it stands
        // even if it starts with dashes.
        value = args[++i];
        return true;
    }
    // rfind from position 0 is a starts-with test. For "--seed=42" the name and the equals sign
    // take 7 characters, leaving "42".
    if (a.rfind(name + "=", 0) == 0) {
        value = a.substr(name.size() + 1);
        return true;
    }
    return false;
}

// "720x1280": two whole numbers from 16 to 16384 around an x.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "720x1280x2" fails because "1280x2" is not a number.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    // Written only once both sides pass, so a bad size never leaves just one of them changed.
    width = w;
    height = h;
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
                value = args[++i];
            } else {
                // 9 is the length of "--frames=", so "--frames=600" gives "600".
                value = a.substr(9);
            }
            // ParseCount refuses negatives, so the -1 that means "until quit" comes only from
            // leaving the option out.
            if (!ParseCount(value, o.frames)) {
                o.error = "--frames needs a whole number of frames, not \"" + value + "\"";
                return o;
            }
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--size" || a.rfind("--size=", 0) == 0) {
            std::string value;
            // The result can be ignored because the branch has already matched the name; only a
            // missing value matters.
            OptionValue(args, i, "--size", value, o.error);
            if (!o.error.empty()) return o;
            if (!ParseSize(value, o.width, o.height)) {
                o.error = "--size needs WIDTHxHEIGHT in pixels (e.g. 720x1280), not \"" + value + "\"";
                return o;
            }
        } else {
            // The || chain stops at the first match, so the index moves at most once here.
            if (OptionValue(args, i, "--report", o.report, o.error) ||
                OptionValue(args, i, "--weapon", o.weapon, o.error) ||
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
            // There is no break after a match, yet the later names cannot match: args[i] is by
            // then either the number just parsed or the same "--name=value" text.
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
                // Nothing matched, so the index has not moved and a is still the argument to
                // report.
                o.error = "unknown option \"" + a + "\"";
                return o;
            }
        }
    }
    return o;
}

LaunchOptions ParseLaunchOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseLaunchOptions(args);
}

// The defaults quoted here are plain text, such as 10 for --levels, and have to be kept in step
// with the initialisers in LaunchOptions.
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
           "  --fullscreen   the window fills the display (default: a window fitted to the display)\n"
           "  --size WxH     the window's size in pixels, e.g. 720x1280 (portrait) or 1280x720\n"
           "Keys: Esc (a phone's Back) pauses the level and asks before quitting from the menu.\n"
           "Settings (sound, vibration, language): the Settings button of the menu and of the\n"
           "level's start, pause and end panels.\n"
           "Environment:\n"
           "  TREVANE_DATA_DIR           the data folder with the saves (default $XDG_DATA_HOME/trevane\n"
           "                             or ~/.local/share/trevane)\n"
           "  TREVANE_SEED               seeds the random generator: a run repeats exactly\n"
           "  TREVANE_ASSETS_DIR         where resources are read from (default: the checkout's assets/)\n"
           "  TREVANE_SOUNDS_DIR         where the generated sound set is read from (default: the build tree)\n"
           "  TREVANE_FONTS_DIR          extra font folders, colon-separated, searched first\n"
           "  TREVANE_AUDIO=null         no audio device even with a window\n"
           "  TREVANE_ANDROID_API_LEVEL  the API level the desktop vibrator stand-in reports\n"
           "  SDL_VIDEODRIVER            SDL's video driver; also makes a window possible without DISPLAY\n";
}

}  // namespace Trevane
