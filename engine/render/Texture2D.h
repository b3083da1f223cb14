#pragma once
// Texture2D: an image kept in CPU memory, uploaded to the GPU lazily by the renderer.
//
// Rows count from the bottom edge (row 0 is the bottom row, as on screen and in GL), so
// pixel (0, 0) is the bottom-left corner and uv (0, 0) samples it. PNG files store the top
// row first; LoadPNG and EncodeToPNG flip for that.
//
// Ownership: plain value-like object, usually held by std::shared_ptr (resources, sprites).
// The texture knows nothing about GL: the renderer keeps a cache keyed by Id() and re-uploads
// when Version() changes (Apply() bumps it). Writers that fill Pixels() directly (the glyph
// atlas) call Apply() once when done.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

enum class TextureFormat : uint8_t {
    RGBA8,  // 4 bytes per pixel
    RGB8,   // 3 bytes per pixel; 24-bit screenshots
    R8,     // 1 byte per pixel; glyph atlas coverage (drawn as alpha)
};

enum class FilterMode : uint8_t { Point, Bilinear };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8);

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    static int BytesPerPixel(TextureFormat format);

    FilterMode filterMode = FilterMode::Bilinear;

    // Raw bytes, row after row from the bottom; size Width * Height * BytesPerPixel.
    std::span<uint8_t> Pixels() { return pixels_; }
    std::span<const uint8_t> Pixels() const { return pixels_; }

    // Coordinates outside the image: GetPixel clamps to the edge, SetPixel ignores the write.
    // R8 reads back as (1, 1, 1, coverage) and stores the colour's alpha.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);

    // Pixel blocks, row after row from the bottom. GetPixels always returns w * h colours;
    // cells outside the image read as clear. SetPixels skips cells outside the image and needs
    // colors.size() >= w * h, else it logs one error and writes nothing.
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(std::span<const Color> colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);

    // Copies a block from another texture (format converted), clipped to both images.
    void CopyPixels(const Texture2D& source, int srcX, int srcY, int blockWidth, int blockHeight, int dstX, int dstY);

    // Marks the CPU pixels as changed so the renderer uploads them again.
    void Apply() { ++version_; }
    // New size; pixels are cleared. Returns false (and changes nothing) for a bad size.
    bool Reinitialize(int width, int height, TextureFormat format);

    uint64_t Id() const { return id_; }
    uint32_t Version() const { return version_; }

    // PNG through stb. RGB8 textures give 24-bit PNGs, RGBA8 32-bit, R8 8-bit grey.
    std::vector<uint8_t> EncodeToPNG() const;
    // Decodes a PNG (or any stb-readable image) into RGBA8. Null + one error line on failure.
    static std::shared_ptr<Texture2D> LoadPNG(const std::string& path);
    static std::shared_ptr<Texture2D> DecodeImage(std::span<const uint8_t> bytes, const std::string& nameForLog);

    // Registers the picture loader so Resources::Load<Texture2D>("Icons/x") reads assets/Icons/x.png.
    static void RegisterResourceLoader();

private:
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA8;
    uint64_t id_ = 0;
    uint32_t version_ = 1;
    std::vector<uint8_t> pixels_;
};

}  // namespace Engine
