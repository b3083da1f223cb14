#pragma once
// FontLibrary: the fallback chain of fonts that text is drawn with, and the glyph atlas.
//
// A code point is drawn with the first font of the chain that has it, so one chain covers
// every language of the game: Latin and Cyrillic (Noto Sans, DejaVu Sans), Devanagari,
// Thai, and Chinese, Japanese and Korean (Noto Sans CJK). Font files are looked up by name
// at run time, in this order: the folders of TREVANE_FONTS_DIR (separated by ':'), the
// "fonts" folder next to the game's assets, then the system font folders
// (/usr/share/fonts, /usr/local/share/fonts, the user's font folders). Missing files are
// skipped; with no font at all every character draws as a placeholder box. Each folder is
// searched MaxFolderDepth levels deep (font packages nest two or three), links to folders
// are not followed.
//
// Lifetime: one library for the run, created on first use; Reset() drops it (tests).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextShaper.h"

namespace Engine {

class FontLibrary {
public:
    static constexpr int MaxFolderDepth = 6;

    static FontLibrary& Get();
    static void Reset();

    // The chain, loaded on first use from the default list of file names.
    std::span<const std::shared_ptr<Font>> Chain();
    // Replaces the chain (a game bundling its own fonts, or a test with a known font).
    void SetChain(std::vector<std::shared_ptr<Font>> chain);
    // Font that the chain uses for metrics (line height): its first entry, or null.
    const Font* Primary();

    GlyphAtlas& Atlas() { return atlas_; }
    TextShaper& Shaper() { return shaper_; }

    // Full path of a font file found by its file name in the search folders; empty if none.
    std::string FindFontFile(std::string_view fileName);
    std::vector<std::string> SearchFolders() const;

    // Logs, once per code point and run, that no font could draw it.
    void ReportMissing(char32_t codepoint);

private:
    FontLibrary() = default;
    void LoadDefaultChain();
    void IndexFolders();

    std::vector<std::shared_ptr<Font>> chain_;
    bool chainLoaded_ = false;
    bool indexed_ = false;
    std::unordered_map<std::string, std::string> fileIndex_;  // file name -> first path found
    std::unordered_set<char32_t> reportedMissing_;
    GlyphAtlas atlas_;
    TextShaper shaper_;
};

}  // namespace Engine
