#pragma once
// TextShaper: turns a paragraph of code points into positioned glyphs with HarfBuzz.
//
// The paragraph is cut into runs by font (the first font of the chain that has a code
// point; marks, joiners and neutral characters such as spaces stay with the font before
// them) and by script, and each run is shaped on its own. Code points that no font has
// become placeholder glyphs (font -1). Positions are in ems, so one shaping serves every
// size the text is drawn at.
// Ownership: one shaper (and its HarfBuzz buffer) per FontLibrary; outputs are caller-owned.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"

struct hb_buffer_t;

namespace Engine {

struct ShapedGlyph {
    int32_t font = -1;     // index in the chain; -1: no font has the character
    uint32_t glyph = 0;    // glyph id in that font (0 = the font's own missing glyph)
    uint32_t cluster = 0;  // index of the first code point this glyph stands for
    float advance = 0.0f;  // ems
    float offsetX = 0.0f;  // ems
    float offsetY = 0.0f;  // ems
    bool Missing() const { return font < 0 || glyph == 0; }
};

class TextShaper {
public:
    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Shapes codepoints (no line breaks) into out (cleared first), left to right.
    // Each code point with no font is reported to the FontLibrary's missing-glyph log.
    void Shape(std::span<const char32_t> codepoints, std::span<const std::shared_ptr<Font>> chain,
               std::vector<ShapedGlyph>& out);

    // UTF-8 to code points; a malformed byte becomes U+FFFD. offsets[i] is the byte where
    // code point i starts; one extra entry holds the end.
    static void DecodeUtf8(std::string_view utf8, std::vector<char32_t>& codepoints, std::vector<uint32_t>& offsets);

private:
    hb_buffer_t* buffer_ = nullptr;
    std::vector<int32_t> fontOf_;  // per code point, reused
};

}  // namespace Engine
