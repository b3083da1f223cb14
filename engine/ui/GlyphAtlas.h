#pragma once
// GlyphAtlas: one R8 texture holding every glyph drawn so far, at each pixel size used.
//
// Glyphs are packed on shelves (rows of similar height). When the texture is full it grows
// (up to maxSize) or, at the limit, starts afresh; either way Generation() changes and every
// cached text layout fetches its glyphs again. Additions mark the texture for upload once
// per batch (Flush).
// Ownership: owned by the FontLibrary; the texture lives as long as the atlas.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

namespace Engine {

class GlyphAtlas {
public:
    // Where a glyph sits in the atlas and how it stands on the pen position, in pixels.
    struct Glyph {
        Rect uv;            // normalised, origin bottom left
        float left = 0.0f;  // bitmap offset from the pen
        float top = 0.0f;   // bitmap top above the baseline
        float width = 0.0f;
        float height = 0.0f;
    };

    explicit GlyphAtlas(int initialSize = 512, int maxSize = 4096);

    // The glyph of a font at a pixel size, rasterised on first use. A glyph that cannot be
    // rendered (or has no ink, like a space) comes back with zero width.
    const Glyph& Get(const Font& font, uint32_t glyph, int pixelSize);
    // The hollow box drawn for a character that no font has, at a pixel size.
    const Glyph& Placeholder(int pixelSize);
    // Advance of the placeholder box, in pixels.
    static float PlaceholderAdvance(int pixelSize) { return static_cast<float>(pixelSize) * 0.6f; }

    Texture2D& Texture() { return *texture_; }
    const Texture2D& Texture() const { return *texture_; }
    uint32_t Generation() const { return generation_; }
    size_t GlyphCount() const { return glyphs_.size(); }

    // Marks the texture for upload when glyphs were added since the last flush.
    void Flush();

private:
    bool Pack(int width, int height, int& x, int& y);
    void Restart(int size);
    const Glyph& Insert(uint64_t key, const GlyphBitmap& bitmap);

    std::unique_ptr<Texture2D> texture_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    GlyphBitmap scratch_;
    int size_ = 0;
    int maxSize_ = 0;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    uint32_t generation_ = 1;
    bool dirty_ = false;
};

}  // namespace Engine
