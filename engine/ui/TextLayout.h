#pragma once
// TextLayout: places the glyphs of a (rich) text inside a rectangle.
//
// Hard line breaks come from '\n'; with wrapping on, lines also break after spaces and
// between the characters of scripts written without spaces (CJK, Thai), and a word longer
// than the line breaks between its characters. Glyphs are rasterised at
// fontSize * pixelsPerUnit pixels, so text stays crisp on scaled canvases, and placed in the
// rectangle's own units. A character that no font has takes a placeholder box.
//
// Ownership: caller-owned; Build reuses the vectors' capacity, so relaying out text of
// similar length allocates nothing. Glyph uvs refer to the FontLibrary's atlas texture as
// of AtlasGeneration(); a later generation means "build again".
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextShaper.h"

namespace Engine {

struct TextLayoutSettings {
    float fontSize = 14.0f;      // em height, in the rectangle's units
    float pixelsPerUnit = 1.0f;  // screen pixels per unit (the canvas scale)
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

struct LaidGlyph {
    Rect rect;              // in the rectangle's units (same frame as the rect given to Build)
    Rect uv;                // in the atlas texture
    Color color;            // span colour when hasColor
    bool hasColor = false;  // false: draw in the label's colour
    bool placeholder = false;
};

class TextLayout {
public:
    void Build(const RichText::Result& text, const TextLayoutSettings& settings, const Rect& rect);
    void Clear();

    std::span<const LaidGlyph> Glyphs() const { return laid_; }
    uint32_t AtlasGeneration() const { return atlasGeneration_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // Boxes drawn for characters that no font has.
    int PlaceholderCount() const { return placeholders_; }
    // Width of the widest line and height of the block, in the rectangle's units.
    float PreferredWidth() const { return preferredWidth_; }
    float PreferredHeight() const { return preferredHeight_; }

private:
    struct Line {
        uint32_t begin = 0;  // glyph range in glyphs_
        uint32_t end = 0;
        float width = 0.0f;  // ems, trailing spaces excluded
    };
    float AdvanceEm(const ShapedGlyph& g) const;
    bool IsSpace(uint32_t glyph) const;
    bool BreaksAnywhere(uint32_t glyph) const;
    void BreakParagraph(uint32_t begin, uint32_t end, float maxWidthEm);
    void Emit(const RichText::Result& text, const TextLayoutSettings& settings, const Rect& rect);

    std::vector<char32_t> codepoints_;
    std::vector<uint32_t> offsets_;
    std::vector<char32_t> paragraphCps_;
    std::vector<uint32_t> paragraphOffsets_;
    std::vector<ShapedGlyph> shaped_;
    std::vector<ShapedGlyph> glyphs_;  // all paragraphs; clusters index codepoints_
    std::vector<Line> lines_;
    std::vector<LaidGlyph> laid_;
    uint32_t atlasGeneration_ = 0;
    int placeholders_ = 0;
    float preferredWidth_ = 0.0f;
    float preferredHeight_ = 0.0f;
};

}  // namespace Engine
