/*
 * Decodes UTF-8 and shapes one paragraph with HarfBuzz. Shape first gives each code point a font
 * from the chain, then groups neighbours of one font and one script into runs and shapes each run
 * through buffer_. Glyphs come out in ems with clusters that index the input, and characters
 * without a font become single glyphs of fixed advance. Since buffer_ and fontOf_ are reused, one
 * shaper can serve only one call at a time.
 */
#include "engine/ui/TextShaper.h"

#include <hb.h>

#include "engine/ui/FontLibrary.h"

namespace Engine {

namespace {

// Also true for the zero-width joiners and variation selectors, which act on their neighbours and
// so belong in the run of the character before them.
bool IsMark(hb_unicode_funcs_t* ufuncs, char32_t cp) {
    switch (hb_unicode_general_category(ufuncs, cp)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
        default: break;
    }
    return cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F);
}

bool IsNeutral(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

}  // namespace

TextShaper::TextShaper() : buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

// A byte that starts no valid sequence becomes U+FFFD and is passed over alone, so decoding picks
// up again at the next byte. offsets gets one entry more than cps, the length of s: a two-byte
// letter followed by "a" gives 0, 2, 3.
void TextShaper::DecodeUtf8(std::string_view s, std::vector<char32_t>& cps, std::vector<uint32_t>& offsets) {
    cps.clear();
    offsets.clear();
    size_t i = 0;
    while (i < s.size()) {
        auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
        uint8_t b0 = byte(i);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        auto cont = [&](size_t k) { return k < s.size() && (byte(k) & 0xC0) == 0x80; };
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0 && cont(i + 1)) {
            char32_t v = ((b0 & 0x1Fu) << 6) | (byte(i + 1) & 0x3Fu);
            // Rejects overlong forms, whose value would have fitted in fewer bytes; the longer
            // branches do the same, and the three-byte one also refuses surrogates.
            if (v >= 0x80) {
                cp = v;
                len = 2;
            }
        } else if ((b0 & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            char32_t v = ((b0 & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
            if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
                cp = v;
                len = 3;
            }
        } else if ((b0 & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            char32_t v = ((b0 & 0x07u) << 18) | ((byte(i + 1) & 0x3Fu) << 12) | ((byte(i + 2) & 0x3Fu) << 6) |
                         (byte(i + 3) & 0x3Fu);
            if (v >= 0x10000 && v <= 0x10FFFF) {
                cp = v;
                len = 4;
            }
        }
        cps.push_back(cp);
        offsets.push_back(static_cast<uint32_t>(i));
        i += len;
    }
    offsets.push_back(static_cast<uint32_t>(s.size()));
}

void TextShaper::Shape(std::span<const char32_t> cps, std::span<const std::shared_ptr<Font>> chain,
                       std::vector<ShapedGlyph>& out) {
    out.clear();
    const size_t n = cps.size();
    if (n == 0) return;
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();

    // Font per code point.
    fontOf_.assign(n, -1);
    int32_t prev = -1;
    for (size_t i = 0; i < n; ++i) {
        char32_t cp = cps[i];
        int32_t chosen = -1;
        // A mark takes the previous font unasked, since it can be placed on its base only within
        // one run. Spaces, digits and punctuation stay with that font if it has them, so they do
        // not split a run. Otherwise the first font in the chain that has the character wins.
        if (prev >= 0 && (IsMark(ufuncs, cp) ||
                          (IsNeutral(hb_unicode_script(ufuncs, cp)) && chain[static_cast<size_t>(prev)]->Has(cp)))) {
            chosen = prev;
        } else {
            for (size_t f = 0; f < chain.size(); ++f) {
                if (chain[f]->Has(cp)) {
                    chosen = static_cast<int32_t>(f);
                    break;
                }
            }
        }
        if (chosen < 0) FontLibrary::Get().ReportMissing(cp);
        fontOf_[i] = chosen;
        prev = chosen;
    }

    // Runs of one font and one strong script.
    size_t start = 0;
    while (start < n) {
        int32_t font = fontOf_[start];
        hb_script_t runScript = HB_SCRIPT_COMMON;
        size_t end = start;
        while (end < n && fontOf_[end] == font) {
            hb_script_t s = hb_unicode_script(ufuncs, cps[end]);
            // Neutral characters join the run they meet, and the first other script fixes its
            // script. The first code point always passes, so end moves beyond start and the outer
            // loop advances.
            if (!IsNeutral(s)) {
                if (IsNeutral(runScript))
                    runScript = s;
                else if (s != runScript)
                    break;
            }
            ++end;
        }

        if (font < 0) {
            for (size_t i = start; i < end; ++i) {
                ShapedGlyph g;
                g.cluster = static_cast<uint32_t>(i);
                g.advance = 0.6f;  // matches GlyphAtlas::PlaceholderAdvance per em
                out.push_back(g);
            }
        } else {
            const Font& f = *chain[static_cast<size_t>(font)];
            hb_buffer_clear_contents(buffer_);
            // The whole paragraph goes in with the run as a window: HarfBuzz sees the neighbouring
            // characters, and clusters come back as indexes into cps, not into the run.
            hb_buffer_add_codepoints(buffer_, reinterpret_cast<const hb_codepoint_t*>(cps.data()), static_cast<int>(n),
                                     static_cast<unsigned>(start), static_cast<int>(end - start));
            // Keeps marks in their base's cluster, which TextLayout relies on when it cuts lines
            // between clusters.
            hb_buffer_set_cluster_level(buffer_, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
            // Set before the guess, which fills in only what is unset, such as the direction.
            if (!IsNeutral(runScript)) hb_buffer_set_script(buffer_, runScript);
            hb_buffer_guess_segment_properties(buffer_);
            hb_shape(f.HarfBuzzFont(), buffer_, nullptr, 0);

            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
            // Turns font units into ems: an advance of 500 with 1000 units per em becomes 0.5.
            float inv = 1.0f / static_cast<float>(f.UnitsPerEm());
            for (unsigned k = 0; k < count; ++k) {
                ShapedGlyph g;
                g.font = font;
                g.glyph = info[k].codepoint;
                g.cluster = info[k].cluster;
                g.advance = static_cast<float>(pos[k].x_advance) * inv;
                g.offsetX = static_cast<float>(pos[k].x_offset) * inv;
                g.offsetY = static_cast<float>(pos[k].y_offset) * inv;
                out.push_back(g);
            }
        }
        start = end;
    }
}

}  // namespace Engine
