/*
 * Walks the chunks of a RIFF/WAVE file in memory, keeps the format chunk's fields in a Format and
 * decodes the first data chunk by them. The format has to come before the data, because sample
 * size and channel count decide how the bytes are read. Other chunks are skipped. The output is
 * touched only once every check has passed, so a failed Decode leaves it unchanged.
 */
#include "engine/audio/WavDecoder.h"

#include <cstring>

namespace Engine::WavDecoder {
namespace {

// Both readers build the value byte by byte, so host byte order and alignment don't matter. The
// caller must know that the bytes are there.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// The format as read from the file, unchecked until the data chunk is reached. blockAlign is the
// size in bytes of one frame across all channels.
struct Format {
    uint16_t code = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Relies on Decode having accepted the format: a float is taken to be 32 bits wide, and the
// default case is 32-bit PCM.
float ReadSample(const uint8_t* p, const Format& f) {
    if (f.code == kFormatFloat) {
        float v;
        uint32_t bits = U32(p);
        // Copies the bit pattern unchanged, so float samples aren't scaled or clamped.
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    switch (f.bits) {
        // 8-bit samples are unsigned around 128: 0 gives -1.0, 128 gives silence and 192 gives
        // 0.5.
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go to the top of the word so that the shift back down carries the
            // sign: FF FF FF becomes -1, not 16777215.
            int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24));
            return static_cast<float>(v >> 8) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
    }
}

}  // namespace

bool LooksLikeWav(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
}

bool Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
    const size_t size = bytes.size();
    const uint8_t* data = bytes.data();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "missing RIFF/WAVE header";
        return false;
    }
    Format fmt;
    bool haveFmt = false;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        uint32_t chunkSize = U32(chunk + 4);
        size_t body = pos + 8;
        // Can't wrap, because the loop condition guarantees the eight header bytes.
        size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16; a longer chunk is accepted.
            if (chunkSize < 16 || chunkSize > available) {
                error = "damaged format chunk";
                return false;
            }
            const uint8_t* f = data + body;
            fmt.code = U16(f);
            fmt.channels = U16(f + 2);
            fmt.frequency = static_cast<int>(U32(f + 4));
            fmt.blockAlign = U16(f + 12);
            fmt.bits = U16(f + 14);
            if (fmt.code == kFormatExtensible) {
                // The real format code lies in bytes 24 and 25, past the basic fields.
                if (chunkSize < 26) {
                    error = "damaged extensible format chunk";
                    return false;
                }
                fmt.code = U16(f + 24);  // first two bytes of the sub-format GUID
            }
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFmt) {
                error = "data before format chunk";
                return false;
            }
            bool pcmOk =
                fmt.code == kFormatPcm && (fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 24 || fmt.bits == 32);
            bool floatOk = fmt.code == kFormatFloat && fmt.bits == 32;
            if (!pcmOk && !floatOk) {
                error = "unsupported sample format";
                return false;
            }
            if (fmt.channels < 1 || fmt.channels > 2) {
                error = "unsupported channel count " + std::to_string(fmt.channels);
                return false;
            }
            // Also catches a stored rate too large for an int, which the cast above turned
            // negative.
            if (fmt.frequency < 1000 || fmt.frequency > 384000) {
                error = "unsupported sample rate " + std::to_string(fmt.frequency);
                return false;
            }
            int bytesPerSample = fmt.bits / 8;
            // 16-bit stereo must say 4. A match also means blockAlign isn't zero, which the
            // division below needs.
            if (fmt.blockAlign != bytesPerSample * fmt.channels) {
                error = "inconsistent block size";
                return false;
            }
            if (chunkSize > available) {
                error = "truncated (data chunk claims " + std::to_string(chunkSize) + " bytes, " +
                        std::to_string(available) + " present)";
                return false;
            }
            // Leftover bytes short of a frame are dropped: 10 bytes at 4 per frame give 2 frames.
            // An empty data chunk succeeds with no samples.
            size_t frames = chunkSize / static_cast<size_t>(fmt.blockAlign);
            out.channels = fmt.channels;
            out.frequency = fmt.frequency;
            out.samples.resize(frames * static_cast<size_t>(fmt.channels));
            const uint8_t* p = data + body;
            for (size_t i = 0; i < out.samples.size(); ++i, p += bytesPerSample) out.samples[i] = ReadSample(p, fmt);
            return true;
        }
        // A skipped chunk that claims more than is left ends the walk, and the file fails below.
        if (chunkSize > available) break;
        // Chunks start at even offsets, so an odd size is followed by a pad byte: a 5-byte chunk
        // at 12 has its body at 20 and the next chunk at 26.
        pos = body + chunkSize + (chunkSize & 1u);
    }
    error = haveFmt ? "no data chunk (truncated?)" : "no format chunk";
    return false;
}

}  // namespace Engine::WavDecoder
