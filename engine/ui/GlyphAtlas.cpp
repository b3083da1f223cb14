/*
 * Looks glyphs up by font, glyph number and pixel size; on a miss it renders them into one shared
 * scratch bitmap, packs that onto a shelf and copies the pixels into the texture. Entries without
 * ink are stored as well, so they are not rasterised again. A restart drops every entry and bumps
 * the generation, so glyph references and uvs fetched earlier no longer hold. Flush has to run
 * after the additions and before the texture is drawn with.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr int kPadding = 1;  // empty texels between glyphs so bilinear sampling never bleeds
constexpr uint32_t kPlaceholderFont = 0xFFFFFFFFu;

uint64_t Key(uint32_t fontId, uint32_t glyph, int pixelSize) {
    // 20 bits of font id, 12 of size, 32 of glyph: ids and sizes beyond that only alias
    // harmlessly into a rebuilt entry.
    return (static_cast<uint64_t>(fontId & 0xFFFFFu) << 44) |
           (static_cast<uint64_t>(static_cast<uint32_t>(pixelSize) & 0xFFFu) << 32) | glyph;
}
}  // namespace

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize) : maxSize_(std::max(initialSize, maxSize)) {
    Restart(std::max(16, initialSize));
}

// An existing Texture2D object is resized in place, so references obtained from Texture() survive
// a restart.
void GlyphAtlas::Restart(int size) {
    size_ = size;
    if (!texture_) {
        texture_ = std::make_unique<Texture2D>(size, size, TextureFormat::R8);
    } else {
        texture_->Reinitialize(size, size, TextureFormat::R8);
    }
    texture_->filterMode = FilterMode::Bilinear;
    glyphs_.clear();
    shelfX_ = kPadding;
    shelfY_ = kPadding;
    shelfHeight_ = 0;
    ++generation_;
    dirty_ = true;
}

bool GlyphAtlas::Pack(int width, int height, int& x, int& y) {
    if (width + 2 * kPadding > size_ || height + 2 * kPadding > size_) return false;
    // In a 64 texel atlas two glyphs 30 wide land at x 1 and 32; a third would need 63 + 30 + 1 =
    // 94, so it opens a shelf above the tallest glyph of this one.
    if (shelfX_ + width + kPadding > size_) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = kPadding;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > size_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Insert(uint64_t key, const GlyphBitmap& bitmap) {
    Glyph g;
    g.left = static_cast<float>(bitmap.left);
    g.top = static_cast<float>(bitmap.top);
    if (bitmap.width > 0 && bitmap.height > 0) {
        int x = 0;
        int y = 0;
        if (!Pack(bitmap.width, bitmap.height, x, y)) {
            // Full: grow if allowed, else start over. Callers see the generation change.
            Restart(size_ < maxSize_ ? std::min(size_ * 2, maxSize_) : size_);
            if (!Pack(bitmap.width, bitmap.height, x, y)) return glyphs_[key] = g;  // larger than the atlas
        }
        // Texture rows count from the bottom; bitmap rows from the top.
        std::span<uint8_t> dst = texture_->Pixels();
        for (int row = 0; row < bitmap.height; ++row) {
            // The top bitmap row goes to the highest texture row: with y 10 and height 5, row 0
            // lands on 14 and row 4 on 10.
            int ty = y + (bitmap.height - 1 - row);
            std::copy_n(bitmap.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(bitmap.width),
                        bitmap.width, dst.data() + static_cast<size_t>(ty) * static_cast<size_t>(size_) + x);
        }
        float inv = 1.0f / static_cast<float>(size_);
        g.uv = Rect{static_cast<float>(x) * inv, static_cast<float>(y) * inv, static_cast<float>(bitmap.width) * inv,
                    static_cast<float>(bitmap.height) * inv};
        g.width = static_cast<float>(bitmap.width);
        g.height = static_cast<float>(bitmap.height);
        dirty_ = true;
    }
    return glyphs_[key] = g;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const Font& font, uint32_t glyph, int pixelSize) {
    uint64_t key = Key(font.Id(), glyph, pixelSize);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // A failure is cached as an empty bitmap, so the font is not asked again until the atlas
    // restarts.
    if (!font.Rasterize(glyph, pixelSize, scratch_)) {
        scratch_.width = scratch_.height = 0;
    }
    return Insert(key, scratch_);
}

const GlyphAtlas::Glyph& GlyphAtlas::Placeholder(int pixelSize) {
    // Clamped before the key is built, so all sizes below 4 share one entry.
    pixelSize = std::max(pixelSize, 4);
    uint64_t key = Key(kPlaceholderFont, 0, pixelSize);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // A hollow box a little narrower than the advance, standing on the baseline.
    int width = std::max(3, static_cast<int>(PlaceholderAdvance(pixelSize) * 0.75f));
    // At 32 pixels the advance is 19.2, which gives a box 14 wide and 22 high, a stroke of 2 and a
    // left offset of (19 - 14) / 2 = 2.
    int height = std::max(4, static_cast<int>(static_cast<float>(pixelSize) * 0.7f));
    int stroke = std::max(1, pixelSize / 16);
    scratch_.width = width;
    scratch_.height = height;
    scratch_.left = std::max(1, (static_cast<int>(PlaceholderAdvance(pixelSize)) - width) / 2);
    scratch_.top = height;
    scratch_.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool edge = x < stroke || y < stroke || x >= width - stroke || y >= height - stroke;
            if (edge) scratch_.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x] = 255;
        }
    }
    return Insert(key, scratch_);
}

void GlyphAtlas::Flush() {
    if (!dirty_) return;
    texture_->Apply();
    dirty_ = false;
}

}  // namespace Engine
