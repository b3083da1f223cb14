/*
 * Turns resource paths into files, registered templates or cached typed assets, using the one
 * State that CurrentState picks. Text and bytes go through Resolve, which refuses unsafe paths and
 * tries extensions in order before a file is opened. Typed loads look in the cache first, then
 * call the loader registered for the type, and keep a non-null result. Failures come back as none
 * or null.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/BuildTreePaths.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {
Resources::State& Detached() {
    static Resources::State s;
    return s;
}

bool IsFile(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::optional<std::string> ReadFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Text resources are tables and small documents; a bigger file is not what it claims to be
// and would only cost memory and time.
constexpr std::size_t kMaxTextBytes = 1024 * 1024;

// The file's text, or none with one error line (too large, or unreadable).
std::optional<std::string> ReadText(const std::string& p, std::string_view path) {
    std::ifstream in(p, std::ios::binary);
    std::string text;
    if (in) {
        char buf[16384];
        // The last read usually comes up short and fails, yet gcount still holds its bytes: a file
        // of 20000 bytes arrives as 16384, then 3616, then 0, which ends the loop.
        while (in.read(buf, sizeof buf) || in.gcount() > 0) {
            // Tested before the append, so a text of exactly 1048576 bytes still passes and one
            // byte more is refused.
            if (text.size() + static_cast<std::size_t>(in.gcount()) > kMaxTextBytes) {
                Log::Error("Resource " + std::string(path) + " is larger than " + std::to_string(kMaxTextBytes / 1024) +
                           " KiB; not loaded");
                return std::nullopt;
            }
            text.append(buf, static_cast<std::size_t>(in.gcount()));
        }
        // The loop also stops on a read error, so reaching the end of the file is what proves the
        // text is whole.
        if (in.eof() && !in.bad()) return text;
    }
    Log::Error("Resource " + std::string(path) + " cannot be read");
    return std::nullopt;
}

// Strips one leading and trailing '/' so "Effects/" and "Effects" name the same folder.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.back() == '/') s.remove_suffix(1);
    return s;
}
}  // namespace

Resources::State* Resources::CurrentState() {
    World* w = World::Current();
    Resources::State* s = w ? &w->resources : &Detached();
    // Filled on first use; SetRoot with an empty folder therefore brings the default back at the
    // next call.
    if (s->root.empty()) s->root = DefaultRoot();
    return s;
}

// For a program /usr/bin/game and the folder "assets" this tries /usr/bin/assets, then
// /usr/share/trevane/assets.
std::string Resources::NextToExecutable(std::string_view folder) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path dir = exe.parent_path();
    // The build tree and a flat copy keep the folder beside the program; an installed game
    // keeps it in <prefix>/share/trevane beside <prefix>/bin.
    for (const fs::path& candidate : {dir / folder, dir.parent_path() / "share" / "trevane" / folder})
        if (fs::is_directory(candidate, ec)) return candidate.string();
    return {};
}

std::string Resources::DefaultRoot() {
    // A set variable wins without a check that the folder exists; an empty one counts as unset.
    if (const char* env = std::getenv("TREVANE_ASSETS_DIR"); env && *env) return env;
    if (std::string installed = NextToExecutable("assets"); !installed.empty()) return installed;
    if (const char* source = BuildTreePaths::SourceAssets(); *source) return source;
    return "assets";
}

void Resources::SetRoot(std::string folder) { CurrentState()->root = std::move(folder); }

const std::string& Resources::Root() { return CurrentState()->root; }

// Looks at the text alone, split at '/': "a/../b" is refused for its middle part, while "a..b"
// passes because a whole part must equal "..". Refusing backslashes leaves '/' as the sole
// separator.
bool Resources::IsSafePath(std::string_view path) {
    bool bad = path.empty() || path.front() == '/' || path.front() == '\\' ||
               path.find(':') != std::string_view::npos || path.find('\\') != std::string_view::npos;
    std::size_t start = 0;
    while (!bad && start <= path.size()) {
        std::size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") bad = true;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return !bad;
}

void Resources::ReportMissing(std::string_view path) { Log::Error("Resource not found: " + std::string(path)); }

std::optional<std::string> Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsSafePath(path)) return std::nullopt;
    std::string base = Root() + "/" + std::string(path);
    for (const std::string& ext : extensions) {
        // Extensions work with or without the dot, and the first hit wins: with .json before .csv,
        // "balance" gives balance.json even if both exist.
        std::string candidate = base + (ext.empty() || ext[0] == '.' ? ext : "." + ext);
        if (IsFile(candidate)) return candidate;
    }
    if (IsFile(base)) return base;
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // None from FindText can mean absent, refused or failed to read; the last of these raises this
    // count.
    const std::size_t errorsBefore = Log::ErrorCount();
    std::optional<std::string> text = FindText(path);
    // A file too large or unreadable has said so already.
    if (!text && Log::ErrorCount() == errorsBefore) ReportMissing(path);
    return text;
}

std::optional<std::string> Resources::FindText(std::string_view path) {
    static const std::vector<std::string> kText{".json", ".csv", ".txt"};
    if (auto file = Resolve(path, kText)) return ReadText(*file, path);
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path,
                                                              const std::vector<std::string>& extensions) {
    if (auto file = Resolve(path, extensions))
        if (auto text = ReadFile(*file)) return std::vector<std::uint8_t>(text->begin(), text->end());
    ReportMissing(path);
    return std::nullopt;
}

void Resources::RegisterObject(std::string path, GameObject* templ) {
    State* s = CurrentState();
    if (!templ) {
        s->templates.erase(path);
        return;
    }
    // Replaces an earlier template at this path. The Ref does not own the object, so something
    // else must keep it alive.
    s->templates[std::move(path)] = Ref<GameObject>(templ);
}

GameObject* Resources::LoadTemplate(std::string_view path) {
    State* s = CurrentState();
    // std::less<> lets find take the string_view without building a string. The entry of a
    // destroyed template stays, but its Ref reads as null and the path counts as missing.
    auto it = s->templates.find(path);
    if (it != s->templates.end())
        if (GameObject* g = it->second.Get()) return g;
    ReportMissing(path);
    return nullptr;
}

void Resources::TemplatePathsUnder(std::string_view folder, std::vector<std::string>& out) {
    out.clear();
    std::string prefix(Trim(folder));
    // The slash keeps "Effects" from matching "EffectsOld/x"; an empty folder leaves an empty
    // prefix, which fits every path.
    if (!prefix.empty()) prefix += '/';
    for (const auto& [path, ref] : CurrentState()->templates)  // std::map: sorted by path
        if (ref && path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
}

void Resources::RegisterLoaderErased(std::type_index type,
                                     std::function<std::shared_ptr<void>(const std::string&)> loader) {
    CurrentState()->loaders[type] = std::move(loader);
}

void Resources::RegisterErased(std::type_index type, std::string path, std::shared_ptr<void> asset) {
    CurrentState()->cache[{type, std::move(path)}] = std::move(asset);
}

// The type is part of the key, so one path can name assets of several types, and the cast back to
// T in Load and Find relies on it.
std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path, bool reportMissing) {
    State* s = CurrentState();
    std::pair<std::type_index, std::string> key{type, std::string(path)};
    if (auto it = s->cache.find(key); it != s->cache.end() && it->second) return it->second;
    std::shared_ptr<void> asset;
    const std::size_t errorsBefore = Log::ErrorCount();
    if (IsSafePath(path))
        if (auto it = s->loaders.find(type); it != s->loaders.end() && it->second) asset = it->second(key.second);
    if (!asset) {
        // One line per failed load: the loader's own reason (a damaged file), or ours.
        if (reportMissing && Log::ErrorCount() == errorsBefore) ReportMissing(path);
        return nullptr;
    }
    // Failures are not cached, so a later call runs the loader again.
    s->cache[key] = asset;
    return asset;
}

}  // namespace Engine
