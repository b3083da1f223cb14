/*
 * Decodes a whole Ogg Vorbis file held in memory into interleaved float samples. CheckPages first
 * walks the chain of pages from the first byte to the last, and only an intact chain reaches
 * stb_vorbis. The library's 16-bit buffer is then checked, converted and freed. The output is
 * written only after the last check, so a failed Decode leaves it as it was and reports through
 * error.
 */
#include "engine/audio/OggDecoder.h"

#include <array>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Engine::OggDecoder {
namespace {

// Ogg's page checksum: CRC-32, polynomial 0x04C11DB7, MSB first, no reflection, initial 0.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    // Each entry is what one byte leaves after eight single-bit steps. For 1, seven shifts bring
    // the bit to the top and the eighth drops it and leaves 0x04C11DB7.
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
        table[i] = r;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t PageCrc(const uint8_t* page, size_t length) {
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];  // the checksum field counts as zero
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) & 0xFF) ^ byte];
    }
    return crc;
}

// Empty input never enters the loop and fails at the end for want of a last page.
bool CheckPages(std::span<const uint8_t> bytes, std::string& error) {
    const uint8_t* data = bytes.data();
    size_t size = bytes.size();
    size_t pos = 0;
    bool sawEnd = false;
    while (pos < size) {
        if (sawEnd) {
            error = "data after the end of the stream";
            return false;
        }
        // The remaining length is compared by subtraction, which can't wrap because pos is below
        // size. 27 bytes are the fixed header, whose last byte is the segment count.
        if (size - pos < 27 || std::memcmp(data + pos, "OggS", 4) != 0) {
            error = "truncated or damaged page header";
            return false;
        }
        const uint8_t* page = data + pos;
        size_t segments = page[26];
        if (size - pos < 27 + segments) {
            error = "truncated page";
            return false;
        }
        size_t body = 0;
        // The segment table holds one length per segment: 255, 255 and 10 give a body of 520 bytes
        // and a page of 27 + 3 + 520 = 550.
        for (size_t i = 0; i < segments; ++i) body += page[27 + i];
        size_t pageSize = 27 + segments + body;
        if (size - pos < pageSize) {
            error = "truncated page";
            return false;
        }
        // The field is stored low byte first, although the checksum itself runs from the high bit.
        uint32_t stored = static_cast<uint32_t>(page[22]) | (static_cast<uint32_t>(page[23]) << 8) |
                          (static_cast<uint32_t>(page[24]) << 16) | (static_cast<uint32_t>(page[25]) << 24);
        if (PageCrc(page, pageSize) != stored) {
            error = "page checksum mismatch (damaged file)";
            return false;
        }
        // Bit 0x04 marks the last page of a stream. Any byte after that page is an error, so a
        // file with a second stream appended is refused.
        sawEnd = (page[5] & 0x04) != 0;
        pos += pageSize;
    }
    if (!sawEnd) {
        error = "stream ends without its last page (truncated)";
        return false;
    }
    return true;
}

}  // namespace

bool LooksLikeOgg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
    if (!CheckPages(bytes, error)) return false;
    // stb_vorbis takes the length as an int, so a larger size must not reach the cast.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "file too large";
        return false;
    }
    int channels = 0;
    int rate = 0;
    short* pcm = nullptr;
    // The result counts frames, not single samples, and is negative on failure. The library
    // allocates pcm, so each path below has to free it.
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &pcm);
    if (frames < 0 || pcm == nullptr) {
        std::free(pcm);
        error = "not a decodable Vorbis stream";
        return false;
    }
    if (channels < 1 || channels > 2 || rate <= 0) {
        std::free(pcm);
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    out.channels = channels;
    out.frequency = rate;
    out.samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    // Maps -32768 to -1.0 and 16384 to 0.5; the highest value, 32767, stays just under 1.0.
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = pcm[i] / 32768.0f;
    std::free(pcm);
    return true;
}

}  // namespace Engine::OggDecoder
