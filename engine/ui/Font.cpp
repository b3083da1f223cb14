/*
 * Loads a face through HarfBuzz, which supplies the metrics and code point lookup, and opens the
 * same file a second time through FreeType when the first bitmap is asked for. The two sides share
 * only the path, the face index and the glyph numbers. Load rejects unusable files before a Font
 * exists, so a returned Font has a HarfBuzz font and a nonzero em.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

struct Font::FreeTypeState {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixelSize = 0;
    bool failed = false;
    ~FreeTypeState() {
        // The face goes first: closing the library also frees its faces, which would leave this
        // pointer dangling.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {
uint32_t NextFontId() {
    // Ids only need to differ between fonts alive at once; wrapping after 4e9 loads is fine.
    static uint32_t next = 0;
    // Counting up before returning makes the first id 1.
    return ++next;
}
}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        Log::Error("Font not readable: " + path);
        return nullptr;
    }
    unsigned faceCount = hb_face_count(blob);
    // The index is checked here because hb_face_create answers a bad one with an empty face, not
    // with null.
    if (faceCount == 0 || faceIndex < 0 || static_cast<unsigned>(faceIndex) >= faceCount) {
        hb_blob_destroy(blob);
        Log::Error("Not a font file (or no face " + std::to_string(faceIndex) + "): " + path);
        return nullptr;
    }
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    // The face holds its own reference to the blob, as the font does to the face below, so the
    // local references can be dropped straight away.
    hb_blob_destroy(blob);
    unsigned upem = hb_face_get_upem(face);
    if (upem == 0 || hb_face_get_glyph_count(face) == 0) {
        hb_face_destroy(face);
        Log::Error("Not a font file: " + path);
        return nullptr;
    }

    std::shared_ptr<Font> font(new Font());
    font->path_ = path;
    font->faceIndex_ = faceIndex;
    font->id_ = NextFontId();
    font->unitsPerEm_ = static_cast<int>(upem);
    font->hbFont_ = hb_font_create(face);
    hb_face_destroy(face);
    hb_ot_font_set_funcs(font->hbFont_);
    // A scale equal to the em makes HarfBuzz report design units: with 1000 units per em, an
    // ascender of 800 becomes 0.8 below.
    hb_font_set_scale(font->hbFont_, static_cast<int>(upem), static_cast<int>(upem));

    hb_font_extents_t extents{};
    // If the font has no horizontal extents, the defaults from the class stay in place.
    if (hb_font_get_h_extents(font->hbFont_, &extents)) {
        float em = static_cast<float>(upem);
        font->ascender_ = static_cast<float>(extents.ascender) / em;
        font->descender_ = static_cast<float>(extents.descender) / em;
        font->lineGap_ = static_cast<float>(extents.line_gap) / em;
    }
    return font;
}

Font::~Font() {
    if (hbFont_) hb_font_destroy(hbFont_);
}

uint32_t Font::GlyphFor(char32_t codepoint) const {
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(hbFont_, static_cast<hb_codepoint_t>(codepoint), &glyph)) return 0;
    return glyph;
}

bool Font::OpenFreeType() const {
    // A failed opening is remembered, so it is logged once and not tried again for each glyph.
    if (ft_) return !ft_->failed;
    ft_ = std::make_unique<FreeTypeState>();
    if (FT_Init_FreeType(&ft_->library) != 0 || FT_New_Face(ft_->library, path_.c_str(), faceIndex_, &ft_->face) != 0) {
        ft_->failed = true;
        Log::Error("FreeType cannot open font: " + path_);
        return false;
    }
    return true;
}

bool Font::Rasterize(uint32_t glyph, int pixelSize, GlyphBitmap& out) const {
    out.width = out.height = out.left = out.top = 0;
    out.pixels.clear();
    if (pixelSize <= 0 || !OpenFreeType()) return false;
    FT_Face face = ft_->face;
    // The size is state of the face, so it is set only when it differs from the last one used.
    if (ft_->pixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        ft_->pixelSize = pixelSize;
    }
    // Light hinting keeps the shapes close to the unhinted advances that HarfBuzz reports.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT) != 0) return false;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    // The copy is tightly packed, while FreeType's rows may be padded, so rows are stepped by
    // pitch and copied one by one. A glyph without ink, such as a space, leaves no pixels and
    // still succeeds.
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int row = 0; row < out.height; ++row) {
        const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        std::memcpy(out.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(out.width), src,
                    static_cast<size_t>(out.width));
    }
    return true;
}

}  // namespace Engine
