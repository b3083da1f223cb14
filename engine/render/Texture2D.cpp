/*
 * Keeps an image as tightly packed bytes and converts to and from Color one pixel at a time. Block
 * reads and writes go through GetPixel and SetPixel, so the format rules live there, while
 * CopyPixels moves whole rows when the formats match. Decoded files pass through a temporary RGBA
 * buffer into a new texture. Reinitialize and DecodeImage call Apply() themselves; after any other
 * write the caller must do it, or the version stays the same and the renderer has no sign of the
 * change.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/ImageCodec.h"

namespace Engine {

namespace {
// Texture ids only ever grow, so a renderer cache entry can never be mistaken for a newer
// texture that happens to reuse a freed address.
uint64_t NextTextureId() {
    // Incremented before it is returned, so the first id is 1 and 0 is never handed out.
    static uint64_t next = 0;
    return ++next;
}

constexpr int kMaxSide = 16384;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
float ToFloat(uint8_t b) { return static_cast<float>(b) / 255.0f; }
}  // namespace

int Texture2D::BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA8: return 4;
        case TextureFormat::RGB8: return 3;
        case TextureFormat::R8: return 1;
    }
    // Reached only by a value outside the enum.
    return 4;
}

Texture2D::Texture2D(int width, int height, TextureFormat format) : id_(NextTextureId()) {
    // A bad size falls back to 1x1, so a constructed texture has at least one pixel. GetPixel
    // depends on that: its clamp needs width_ - 1 and height_ - 1 to be 0 or more.
    if (!Reinitialize(width, height, format)) Reinitialize(1, 1, format);
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("Texture2D: invalid size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    width_ = width;
    height_ = height;
    format_ = format;
    pixels_.assign(
        static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(BytesPerPixel(format)), 0);
    // The id survives a resize, so the new version is the only signal that a cached upload is out
    // of date.
    Apply();
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const size_t bpp = static_cast<size_t>(BytesPerPixel(format_));
    // Rows have no padding. In an RGB8 image 4 pixels wide, pixel (2, 1) starts at byte (1 * 4 +
    // 2) * 3 = 18.
    const uint8_t* p =
        pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * bpp;
    switch (format_) {
        case TextureFormat::RGBA8: return Color{ToFloat(p[0]), ToFloat(p[1]), ToFloat(p[2]), ToFloat(p[3])};
        case TextureFormat::RGB8: return Color{ToFloat(p[0]), ToFloat(p[1]), ToFloat(p[2]), 1.0f};
        case TextureFormat::R8: return Color{1.0f, 1.0f, 1.0f, ToFloat(p[0])};
    }
    return Color{0.0f, 0.0f, 0.0f, 0.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t bpp = static_cast<size_t>(BytesPerPixel(format_));
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * bpp;
    switch (format_) {
        case TextureFormat::RGBA8:
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
            break;
        case TextureFormat::RGB8:
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            break;
        case TextureFormat::R8: p[0] = ToByte(c.a); break;
    }
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    std::vector<Color> out;
    if (blockWidth <= 0 || blockHeight <= 0) return out;
    // Prefilled with clear, so the loops can simply skip cells outside the image.
    out.assign(static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight), Color{0.0f, 0.0f, 0.0f, 0.0f});
    for (int row = 0; row < blockHeight; ++row) {
        const int sy = y + row;
        if (sy < 0 || sy >= height_) continue;
        for (int col = 0; col < blockWidth; ++col) {
            const int sx = x + col;
            // This test must come before GetPixel, which would clamp and smear the edge pixels
            // into the outside cells.
            if (sx < 0 || sx >= width_) continue;
            out[static_cast<size_t>(row) * static_cast<size_t>(blockWidth) + static_cast<size_t>(col)] =
                GetPixel(sx, sy);
        }
    }
    return out;
}

void Texture2D::SetPixels(std::span<const Color> colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
    if (blockWidth <= 0 || blockHeight <= 0) return;
    const size_t needed = static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight);
    // Checked before the first write, so a short span never leaves a half-written block. Surplus
    // colours are ignored.
    if (colors.size() < needed) {
        Log::Error("Texture2D::SetPixels: " + std::to_string(colors.size()) + " colours for a block of " +
                   std::to_string(needed) + " pixels");
        return;
    }
    for (int row = 0; row < blockHeight; ++row) {
        for (int col = 0; col < blockWidth; ++col) {
            // SetPixel drops cells outside the image, but the index still counts them, so the
            // visible part of a partly outside block keeps its right colours.
            SetPixel(x + col, y + row,
                     colors[static_cast<size_t>(row) * static_cast<size_t>(blockWidth) + static_cast<size_t>(col)]);
        }
    }
}

void Texture2D::CopyPixels(const Texture2D& source, int srcX, int srcY, int blockWidth, int blockHeight, int dstX,
                           int dstY) {
    // Clip the block against the source, then against this texture.
    if (srcX < 0) {
        // The other values must be moved before srcX is zeroed. With srcX -3, width 10 and dstX 5,
        // the copy becomes srcX 0, width 7 and dstX 8.
        dstX -= srcX;
        blockWidth += srcX;
        srcX = 0;
    }
    if (srcY < 0) {
        dstY -= srcY;
        blockHeight += srcY;
        srcY = 0;
    }
    // Runs after the source clip because that may already have raised dstX. It only ever increases
    // srcX, so the lower source bound still holds.
    if (dstX < 0) {
        srcX -= dstX;
        blockWidth += dstX;
        dstX = 0;
    }
    if (dstY < 0) {
        srcY -= dstY;
        blockHeight += dstY;
        dstY = 0;
    }
    // With both starts at 0 or above, this trims the far edges. A start beyond either image makes
    // the size zero or negative, and the next test returns.
    blockWidth = std::min({blockWidth, source.width_ - srcX, width_ - dstX});
    blockHeight = std::min({blockHeight, source.height_ - srcY, height_ - dstY});
    if (blockWidth <= 0 || blockHeight <= 0) return;
    if (source.format_ == format_) {
        const size_t bpp = static_cast<size_t>(BytesPerPixel(format_));
        const size_t rowBytes = static_cast<size_t>(blockWidth) * bpp;
        for (int row = 0; row < blockHeight; ++row) {
            const uint8_t* from =
                source.pixels_.data() +
                (static_cast<size_t>(srcY + row) * static_cast<size_t>(source.width_) + static_cast<size_t>(srcX)) *
                    bpp;
            uint8_t* to =
                pixels_.data() +
                (static_cast<size_t>(dstY + row) * static_cast<size_t>(width_) + static_cast<size_t>(dstX)) * bpp;
            std::memmove(to, from, rowBytes);
        }
        return;
    }
    for (int row = 0; row < blockHeight; ++row) {
        for (int col = 0; col < blockWidth; ++col) {
            // Differing formats convert through Color: RGBA8 into R8 keeps only the alpha, and R8
            // into RGB8 comes out white, as its coverage has nowhere to go.
            SetPixel(dstX + col, dstY + row, source.GetPixel(srcX + col, srcY + row));
        }
    }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return ImageCodec::EncodePNG(pixels_.data(), width_, height_, BytesPerPixel(format_));
}

std::shared_ptr<Texture2D> Texture2D::DecodeImage(std::span<const uint8_t> bytes, const std::string& nameForLog) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!ImageCodec::DecodeRGBA(bytes, rgba, w, h)) {
        Log::Error("Texture2D: cannot decode image " + nameForLog + ": " + ImageCodec::LastError());
        return nullptr;
    }
    // Must precede the construction: an oversized request would fall back to a 1x1 texture, and
    // the copy below would run past its pixels.
    if (w > kMaxSide || h > kMaxSide) {
        Log::Error("Texture2D: image too large " + nameForLog);
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA8);
    // The length comes from the decoder's buffer, so it must not exceed the w * h * 4 bytes just
    // allocated.
    std::memcpy(tex->pixels_.data(), rgba.data(), rgba.size());
    tex->Apply();
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::LoadPNG(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ImageCodec::ReadFile(path, bytes)) {
        Log::Error("Texture2D: cannot read " + path);
        return nullptr;
    }
    return DecodeImage(bytes, path);
}

void Texture2D::RegisterResourceLoader() {
    Resources::RegisterLoader<Texture2D>([](const std::string& path) -> std::shared_ptr<Texture2D> {
        // Resources reports a missing path itself; only a file that is there but unreadable
        // is ours to report.
        const auto file = Resources::Resolve(path, {".png", ".jpg"});
        if (!file) return nullptr;
        return LoadPNG(*file);
    });
}

}  // namespace Engine
