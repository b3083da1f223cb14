/*
 * Turns parsed text into placed glyph rectangles. Build shapes the text paragraph by paragraph
 * into shared arrays, BreakParagraph cuts each paragraph's glyphs into lines measured in ems, and
 * Emit rasterises the glyphs and sets them in the rectangle. Glyphs point at code points through
 * their cluster, and code points at text bytes through offsets_, which is how a glyph finds its
 * colour span. Emit changes neither glyphs nor lines, so it can be repeated.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/FontLibrary.h"

namespace Engine {

namespace {

constexpr float kPlaceholderAdvanceEm = 0.6f;

bool IsCjkOrThai(char32_t cp) {
    return (cp >= 0x0E00 && cp <= 0x0E7F) ||  // Thai
           (cp >= 0x2E80 && cp <= 0x9FFF) ||  // CJK radicals, kana, ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width forms
           (cp >= 0x20000 && cp <= 0x3FFFF);  // ideograph extensions
}

}  // namespace

void TextLayout::Clear() {
    codepoints_.clear();
    offsets_.clear();
    glyphs_.clear();
    lines_.clear();
    laid_.clear();
    placeholders_ = 0;
    preferredWidth_ = preferredHeight_ = 0.0f;
}

// Line breaking and the pen both take advances from here, so a placeholder measures the same in
// each.
float TextLayout::AdvanceEm(const ShapedGlyph& g) const { return g.Missing() ? kPlaceholderAdvanceEm : g.advance; }

bool TextLayout::IsSpace(uint32_t glyph) const {
    char32_t cp = codepoints_[glyphs_[glyph].cluster];
    return cp == U' ' || cp == 0x3000;
}

bool TextLayout::BreaksAnywhere(uint32_t glyph) const { return IsCjkOrThai(codepoints_[glyphs_[glyph].cluster]); }

// Breaks one paragraph's glyph range greedily. A line comes out even when the range is empty, so
// blank lines keep their height.
void TextLayout::BreakParagraph(uint32_t begin, uint32_t end, float maxWidthEm) {
    auto clusterStart = [&](uint32_t g) { return g == begin || glyphs_[g].cluster != glyphs_[g - 1].cluster; };
    auto widthOf = [&](uint32_t from, uint32_t to) {
        // Trailing spaces hang past the line's end and do not count.
        while (to > from && IsSpace(to - 1)) --to;
        float w = 0.0f;
        for (uint32_t g = from; g < to; ++g) w += AdvanceEm(glyphs_[g]);
        return w;
    };

    uint32_t lineStart = begin;
    uint32_t lastBreak = begin;  // begin means "no break opportunity yet"
    float x = 0.0f;
    for (uint32_t g = begin; g < end; ++g) {
        float adv = AdvanceEm(glyphs_[g]);
        // Cuts fall only where a new cluster starts, so a base and its marks, or a ligature, stay
        // on one line.
        bool starts = clusterStart(g);
        // Scripts without spaces may break before or after any of their characters.
        if (starts && g > lineStart && (BreaksAnywhere(g) || BreaksAnywhere(g - 1))) lastBreak = g;
        // Requiring g > lineStart leaves at least one glyph on a line however narrow the rectangle
        // is, and a space never causes a wrap. With a limit of 3 ems and all advances 1, "aa bb"
        // overflows at the first b: the cut falls after the space, giving two lines of width 2.
        if (starts && g > lineStart && !IsSpace(g) && x + adv > maxWidthEm) {
            uint32_t cut = lastBreak > lineStart ? lastBreak : g;
            lines_.push_back(Line{lineStart, cut, widthOf(lineStart, cut)});
            lineStart = cut;
            while (lineStart < end && lineStart < g && IsSpace(lineStart)) ++lineStart;
            lastBreak = lineStart;
            // The glyphs between the cut and g move to the new line, so their width is counted
            // again.
            x = 0.0f;
            for (uint32_t k = lineStart; k < g; ++k) x += AdvanceEm(glyphs_[k]);
        }
        x += adv;
        if (IsSpace(g)) lastBreak = g + 1;
    }
    lines_.push_back(Line{lineStart, end, widthOf(lineStart, end)});
}

void TextLayout::Build(const RichText::Result& text, const TextLayoutSettings& settings, const Rect& rect) {
    Clear();
    FontLibrary& library = FontLibrary::Get();
    auto chain = library.Chain();
    float fontSize = std::max(settings.fontSize, 0.0f);
    // Infinity means no wrapping; it also covers a zero font size, which cannot be divided by. A
    // width of 140 at size 14 allows 10 ems.
    float maxWidthEm = std::numeric_limits<float>::infinity();
    if (settings.horizontalOverflow == HorizontalWrapMode::Wrap && fontSize > 0.0f)
        maxWidthEm = std::max(rect.width, 0.0f) / fontSize;

    const std::string& s = text.text;
    size_t paragraphStart = 0;
    // An empty text still makes one pass, and a final newline leads to one more, so both give an
    // empty last line.
    while (true) {
        size_t paragraphEnd = s.find('\n', paragraphStart);
        if (paragraphEnd == std::string::npos) paragraphEnd = s.size();

        TextShaper::DecodeUtf8(std::string_view(s).substr(paragraphStart, paragraphEnd - paragraphStart), paragraphCps_,
                               paragraphOffsets_);
        for (char32_t& cp : paragraphCps_)
            if (cp < 0x20 || cp == 0x7F) cp = U' ';  // tabs, stray CRs: shown as spaces
        uint32_t base = static_cast<uint32_t>(codepoints_.size());
        codepoints_.insert(codepoints_.end(), paragraphCps_.begin(), paragraphCps_.end());
        // The last offset marks the end of the string, not a character, and is left out to keep
        // offsets_ parallel to codepoints_. With "ab" and "cd" on two lines, d is code point 3 at
        // byte 4.
        for (size_t i = 0; i + 1 < paragraphOffsets_.size(); ++i)
            offsets_.push_back(static_cast<uint32_t>(paragraphStart) + paragraphOffsets_[i]);

        library.Shaper().Shape(paragraphCps_, chain, shaped_);
        uint32_t glyphBegin = static_cast<uint32_t>(glyphs_.size());
        for (ShapedGlyph g : shaped_) {
            // Shaping numbers clusters from the paragraph's start; base turns them into indexes
            // into codepoints_.
            g.cluster += base;
            glyphs_.push_back(g);
        }
        BreakParagraph(glyphBegin, static_cast<uint32_t>(glyphs_.size()), maxWidthEm);

        if (paragraphEnd >= s.size()) break;
        paragraphStart = paragraphEnd + 1;
    }

    Emit(text, settings, rect);
    // Rasterising may have filled the atlas and started a new one mid-way: place again so
    // every glyph refers to the current texture.
    if (library.Atlas().Generation() != atlasGeneration_) Emit(text, settings, rect);
    library.Atlas().Flush();
}

void TextLayout::Emit(const RichText::Result& text, const TextLayoutSettings& settings, const Rect& rect) {
    FontLibrary& library = FontLibrary::Get();
    GlyphAtlas& atlas = library.Atlas();
    auto chain = library.Chain();
    // Read before any glyph is fetched, so that Build can notice a change made during the loop.
    atlasGeneration_ = atlas.Generation();
    laid_.clear();
    placeholders_ = 0;

    const Font* primary = library.Primary();
    float ascender = primary ? primary->Ascender() : 0.8f;
    float descender = primary ? primary->Descender() : -0.2f;
    float gap = primary ? primary->LineGap() : 0.0f;
    float fontSize = std::max(settings.fontSize, 0.0f);
    float lineHeight = (ascender - descender + gap) * fontSize * settings.lineSpacing;
    // The last line adds its bare height, without gap or spacing: with ascender 0.8, descender
    // -0.2, no gap, size 20 and spacing 1.5, three lines take 2 * 30 + 20 = 80.
    float blockHeight =
        lines_.empty() ? 0.0f : lineHeight * static_cast<float>(lines_.size() - 1) + (ascender - descender) * fontSize;
    preferredHeight_ = blockHeight;
    preferredWidth_ = 0.0f;
    for (const Line& line : lines_) preferredWidth_ = std::max(preferredWidth_, line.width * fontSize);

    // Relies on TextAnchor listing left, centre and right for each row from the top: LowerCenter
    // is 7, so column 1 and row 2.
    int column = static_cast<int>(settings.alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(settings.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float top = rect.y + rect.height;
    if (row == 1) top = rect.y + rect.height * 0.5f + blockHeight * 0.5f;
    if (row == 2) top = rect.y + blockHeight;

    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * settings.pixelsPerUnit)));
    // Takes atlas metrics from raster pixels back to units; size 14 rasterised at 18 pixels gives
    // about 0.78.
    float unitsPerPixel = fontSize / static_cast<float>(pixelSize);

    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        float width = line.width * fontSize;
        float pen = rect.x;
        if (column == 1) pen = rect.x + (rect.width - width) * 0.5f;
        if (column == 2) pen = rect.x + rect.width - width;
        float baseline = top - ascender * fontSize - static_cast<float>(li) * lineHeight;

        for (uint32_t gi = line.begin; gi < line.end; ++gi) {
            const ShapedGlyph& g = glyphs_[gi];
            GlyphAtlas::Glyph ag = g.Missing() ? atlas.Placeholder(pixelSize)
                                               : atlas.Get(*chain[static_cast<size_t>(g.font)], g.glyph, pixelSize);
            // A glyph without ink gets no quad, but the pen still moves on below.
            if (ag.width > 0.0f) {
                LaidGlyph out;
                float x = pen + g.offsetX * fontSize + ag.left * unitsPerPixel;
                float yTop = baseline + g.offsetY * fontSize + ag.top * unitsPerPixel;
                out.rect =
                    Rect{x, yTop - ag.height * unitsPerPixel, ag.width * unitsPerPixel, ag.height * unitsPerPixel};
                out.uv = ag.uv;
                out.placeholder = g.Missing();
                uint32_t byte = offsets_[g.cluster];
                // Finds the first span starting after the byte; the one before it is the only
                // candidate, as spans are sorted. With spans 0 to 3 and 3 to 7, byte 3 gets the
                // second. A ligature takes the colour at its cluster's byte.
                auto it = std::upper_bound(text.spans.begin(), text.spans.end(), byte,
                                           [](uint32_t b, const RichText::Span& sp) { return b < sp.begin; });
                if (it != text.spans.begin()) {
                    const RichText::Span& sp = *(it - 1);
                    if (sp.hasColor && byte < sp.end) {
                        out.hasColor = true;
                        out.color = sp.color;
                    }
                }
                laid_.push_back(out);
            }
            if (g.Missing()) ++placeholders_;
            pen += AdvanceEm(g) * fontSize;
        }
    }
}

}  // namespace Engine
