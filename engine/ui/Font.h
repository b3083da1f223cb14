#pragma once
// Font: one face of a font file (TTF, OTF or one face of a TTC), ready for shaping and
// rasterisation.
//
// Shaping goes through HarfBuzz at the font's design units (results do not depend on the
// size drawn); rasterisation through FreeType at a pixel size, for the glyph atlas.
// Each Font owns its own FreeType library handle, so fonts share no hidden global state.
// Ownership: held by std::shared_ptr in the FontLibrary's fallback chain.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct hb_font_t;

namespace Engine {

// An 8-bit coverage image of one glyph, rows from the top (as FreeType renders them).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // pixels from the pen to the bitmap's left edge
    int top = 0;   // pixels from the baseline up to the bitmap's top edge
    std::vector<uint8_t> pixels;
};

class Font {
public:
    // Opens face `faceIndex` of a font file. Null and one error line when it cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }
    int FaceIndex() const { return faceIndex_; }
    // Unique per loaded font in this run; part of the glyph atlas keys.
    uint32_t Id() const { return id_; }

    // Vertical metrics as fractions of the em (ascender positive, descender negative).
    float Ascender() const { return ascender_; }
    float Descender() const { return descender_; }
    float LineGap() const { return lineGap_; }
    int UnitsPerEm() const { return unitsPerEm_; }

    // Glyph for a code point; 0 (the font's "missing" glyph) when the font lacks it.
    uint32_t GlyphFor(char32_t codepoint) const;
    bool Has(char32_t codepoint) const { return GlyphFor(codepoint) != 0; }

    hb_font_t* HarfBuzzFont() const { return hbFont_; }

    // Renders one glyph at a pixel size (the em height in pixels). False on failure.
    bool Rasterize(uint32_t glyph, int pixelSize, GlyphBitmap& out) const;

private:
    Font() = default;
    bool OpenFreeType() const;

    std::string path_;
    int faceIndex_ = 0;
    uint32_t id_ = 0;
    int unitsPerEm_ = 1000;
    float ascender_ = 0.8f;
    float descender_ = -0.2f;
    float lineGap_ = 0.0f;
    hb_font_t* hbFont_ = nullptr;
    // FreeType is opened on first rasterisation: shaping-only uses (layout, tests) skip it.
    struct FreeTypeState;
    mutable std::unique_ptr<FreeTypeState> ft_;
};

}  // namespace Engine
