/*
 * Converts between encoded image bytes and raw pixels through stb, working on memory only;
 * ReadFile supplies the bytes since stb's own file access is compiled out. Decoding flips rows
 * with an stb switch, encoding with a negative stride.
 */
#include "engine/render/ImageCodec.h"

#include <climits>
#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace Engine {

bool ImageCodec::DecodeRGBA(std::span<const uint8_t> bytes, std::vector<uint8_t>& rgba, int& width, int& height) {
    // stb takes the length as an int, so larger inputs are refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return false;
    int channels = 0;
    stbi_set_flip_vertically_on_load_thread(1);
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    // The flip switch holds for this thread's later loads too, so it is cleared before the failure
    // check can return.
    stbi_set_flip_vertically_on_load_thread(0);
    if (!data) return false;
    // Four channels were requested, so the size holds whatever the file had: 2x3 pixels give 24
    // bytes.
    rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

namespace {
// stb may deliver the PNG in several pieces, so each is appended.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* p = static_cast<uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<uint8_t> ImageCodec::EncodePNG(const uint8_t* pixels, int width, int height, int channels) {
    std::vector<uint8_t> out;
    if (!pixels || width <= 0 || height <= 0 || channels < 1 || channels > 4) return out;
    // For 2x3 RGB the stride is 6: writing starts at byte 12, then takes rows at 6 and 0.
    const int stride = width * channels;
    // Start at the top row (last in memory) and walk down with a negative stride.
    const uint8_t* top = pixels + static_cast<size_t>(height - 1) * static_cast<size_t>(stride);
    if (!stbi_write_png_to_func(AppendBytes, &out, width, height, channels, top, -stride)) out.clear();
    return out;
}

// An empty file still returns true, with no bytes.
bool ImageCodec::ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string ImageCodec::LastError() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "unknown error";
}

}  // namespace Engine
