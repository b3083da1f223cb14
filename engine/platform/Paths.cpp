/*
 * Picks the data folder by trying the sources in turn on every call. Only the override is stored,
 * so a changed environment variable counts from the next call on.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>

namespace Engine {

namespace {
std::string& Override() {
    static std::string path;
    return path;
}
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to nothing counts as unset, so the next source is tried.
    return v && *v ? v : nullptr;
}
}  // namespace

std::string Paths::PersistentDataPath() {
    if (!Override().empty()) return Override();
    if (const char* dir = Env("TREVANE_DATA_DIR")) return dir;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = Env("XDG_DATA_HOME"); xdg && xdg[0] == '/') return Join(xdg, "trevane");
    if (const char* home = Env("HOME")) return Join(Join(home, ".local/share"), "trevane");
    return "trevane-data";
}

void Paths::SetPersistentDataPathOverride(std::string path) { Override() = std::move(path); }

std::string Paths::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    // Drops one of two slashes: "a/" and "/b" give "a/b".
    if (a.back() == '/') return b.front() == '/' ? a + b.substr(1) : a + b;
    return b.front() == '/' ? a + b : a + "/" + b;
}

}  // namespace Engine
