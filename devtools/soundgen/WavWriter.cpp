/*
 * Turns a float buffer into a RIFF/WAVE file: a 44-byte header, then the samples as 16-bit
 * integers in the buffer's interleaved order.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace SoundGen {
namespace {
// Shifting out the low byte first gives the little-endian order WAV needs on any host.
void Put16(std::ofstream& out, uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
    char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                 static_cast<char>(v >> 24)};
    out.write(b, 4);
}
}  // namespace

bool WriteWav(const std::string& path, const Buffer& buffer) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    uint32_t dataBytes = static_cast<uint32_t>(buffer.data.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(buffer.channels));
    Put32(out, static_cast<uint32_t>(buffer.rate));
    Put32(out, static_cast<uint32_t>(buffer.rate * buffer.channels * 2));
    Put16(out, static_cast<uint16_t>(buffer.channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float v : buffer.data) {
        // Without the clamp, values beyond full scale would not fit int16_t; 1.0 becomes 32767 and
        // -1.0 becomes -32767.
        float c = std::clamp(v, -1.0f, 1.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return static_cast<bool>(out);
}

}  // namespace SoundGen
