#pragma once
// ImageCodec: the one place that talks to stb_image / stb_image_write.
// Images in memory have their bottom row first (GL order); files have the top row first,
// so both directions flip rows.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class ImageCodec {
public:
    // Decodes any stb-readable image into RGBA8, bottom row first.
    static bool DecodeRGBA(std::span<const uint8_t> bytes, std::vector<uint8_t>& rgba, int& width, int& height);
    // PNG of 1 (grey), 3 (RGB) or 4 (RGBA) channels from bottom-row-first pixels. Empty on failure.
    static std::vector<uint8_t> EncodePNG(const uint8_t* pixels, int width, int height, int channels);
    static bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes);
    static std::string LastError();
};

}  // namespace Engine
