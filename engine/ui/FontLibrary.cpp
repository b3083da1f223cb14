/*
 * Builds the font chain on first use: LoadDefaultChain asks FindFontFile for each wanted name,
 * which in turn indexes the search folders once into a map from file name to path. SetChain
 * bypasses all of that by marking the chain as loaded. The index and the set of reported code
 * points live as long as the library, so only Reset makes the folders be read again.
 */
#include "engine/ui/FontLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Engine {

namespace {

struct ChainEntry {
    const char* fileNames[2];  // the first one found is used
    int faceIndex;
};

// The default chain, in priority order. Each script needs one entry that has it.
constexpr ChainEntry kDefaultChain[] = {
    {{"NotoSans-Regular.ttf", nullptr}, 0},                         // Latin, Cyrillic, Greek
    {{"DejaVuSans.ttf", nullptr}, 0},                               // the same without Noto; symbols
    {{"NotoSansDevanagari-Regular.ttf", nullptr}, 0},               // Hindi
    {{"NotoSansThai-Regular.ttf", nullptr}, 0},                     // Thai
    {{"NotoSansCJK-Regular.ttc", "NotoSansCJKjp-Regular.otf"}, 0},  // Japanese, Korean, Chinese
    {{"NotoSansArabic-Regular.ttf", nullptr}, 0},                   // spare coverage; no bidi layout yet
};

std::unique_ptr<FontLibrary>& Slot() {
    static std::unique_ptr<FontLibrary> library;
    return library;
}

// Pads to at least four digits: 0x41 gives U+0041, while 0x1F600 gives U+1F600.
std::string Hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

}  // namespace

FontLibrary& FontLibrary::Get() {
    auto& slot = Slot();
    if (!slot) slot.reset(new FontLibrary());
    return *slot;
}

void FontLibrary::Reset() { Slot().reset(); }

std::vector<std::string> FontLibrary::SearchFolders() const {
    std::vector<std::string> folders;
    if (const char* env = std::getenv("TREVANE_FONTS_DIR"); env && *env) {
        std::string list = env;
        size_t start = 0;
        while (start <= list.size()) {
            size_t end = list.find(':', start);
            if (end == std::string::npos) end = list.size();
            // Empty parts are dropped, so "a::b" yields just a and b.
            if (end > start) folders.push_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    std::string assets = Resources::DefaultRoot();
    if (!assets.empty()) folders.push_back((std::filesystem::path(assets) / "fonts").string());
    // XDG_DATA_HOME replaces ~/.local/share when set; ~/.fonts is added in either case.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folders.push_back(std::string(xdg) + "/fonts");
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(std::string(home) + "/.local/share/fonts");
    }
    if (const char* home = std::getenv("HOME"); home && *home) folders.push_back(std::string(home) + "/.fonts");
    folders.push_back("/usr/local/share/fonts");
    folders.push_back("/usr/share/fonts");
    return folders;
}

void FontLibrary::IndexFolders() {
    // Set before the scan, so even a scan that finds nothing is not repeated on each lookup.
    indexed_ = true;
    namespace fs = std::filesystem;
    for (const std::string& folder : SearchFolders()) {
        // The error_code overloads keep missing or unreadable folders from throwing; an error
        // while walking ends that folder only, and the next one is still tried.
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // A folder named by the environment may be anything, a deep tree included.
            if (it.depth() >= MaxFolderDepth - 1) it.disable_recursion_pending();
            if (!it->is_regular_file(ec)) continue;
            // The first folder in search order wins for a name.
            fileIndex_.emplace(it->path().filename().string(), it->path().string());
        }
    }
}

std::string FontLibrary::FindFontFile(std::string_view fileName) {
    if (!indexed_) IndexFolders();
    auto it = fileIndex_.find(std::string(fileName));
    return it == fileIndex_.end() ? std::string() : it->second;
}

void FontLibrary::LoadDefaultChain() {
    // An empty result counts as loaded too, so a machine without fonts is searched and reported
    // once, not on every text drawn.
    chainLoaded_ = true;
    chain_.clear();
    std::string missing;
    for (const ChainEntry& entry : kDefaultChain) {
        std::string path;
        // The second name is tried only if the first is not found. A file that is found but fails
        // to load drops its entry, with the error logged by Font::Load.
        for (const char* name : entry.fileNames)
            if (name && path.empty()) path = FindFontFile(name);
        if (path.empty()) {
            missing += missing.empty() ? "" : ", ";
            // Only the first name of an entry is reported, even when it has an alternative.
            missing += entry.fileNames[0];
            continue;
        }
        if (auto font = Font::Load(path, entry.faceIndex)) chain_.push_back(std::move(font));
    }
    if (chain_.empty()) {
        Log::Error("No font found (set TREVANE_FONTS_DIR or install fonts-noto-core); text shows placeholder boxes");
    } else if (!missing.empty()) {
        Log::Info("Fonts not found, skipped: " + missing);
    }
}

// The span views chain_ directly, so it must not be kept across SetChain or Reset.
std::span<const std::shared_ptr<Font>> FontLibrary::Chain() {
    if (!chainLoaded_) LoadDefaultChain();
    return chain_;
}

void FontLibrary::SetChain(std::vector<std::shared_ptr<Font>> chain) {
    chain_.clear();
    // Null entries, such as the result of a failed Load, are left out, so users of the chain need
    // no null check.
    for (auto& font : chain)
        if (font) chain_.push_back(std::move(font));
    chainLoaded_ = true;
    // A new chain may lack different characters, so each can be reported again.
    reportedMissing_.clear();
}

const Font* FontLibrary::Primary() {
    auto chain = Chain();
    return chain.empty() ? nullptr : chain.front().get();
}

void FontLibrary::ReportMissing(char32_t codepoint) {
    // The insert fails for a code point already in the set, which silences repeats.
    if (!reportedMissing_.insert(codepoint).second) return;
    Log::Error("No font has a glyph for " + Hex(codepoint) + "; drawing a placeholder box");
}

}  // namespace Engine
