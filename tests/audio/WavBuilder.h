#pragma once
// Builds small WAV files in memory for the decoder and mixer tests.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace TestAudio {

inline void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A WAV with the given format code (1 PCM, 3 float) and raw sample bytes.
inline std::vector<uint8_t> MakeWav(uint16_t format, int channels, int rate, int bits,
                                    const std::vector<uint8_t>& samples, bool extraChunk = false) {
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0);
    PutTag(b, "WAVE");
    if (extraChunk) {  // an unknown chunk of odd size (padded) before fmt
        PutTag(b, "LIST");
        Put32(b, 3);
        b.push_back('a');
        b.push_back('b');
        b.push_back('c');
        b.push_back(0);
    }
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, format);
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(b, static_cast<uint16_t>(channels * bits / 8));
    Put16(b, static_cast<uint16_t>(bits));
    PutTag(b, "data");
    Put32(b, static_cast<uint32_t>(samples.size()));
    b.insert(b.end(), samples.begin(), samples.end());
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(&b[4], &riff, 4);
    return b;
}

inline std::vector<uint8_t> Pcm16(const std::vector<int16_t>& values) {
    std::vector<uint8_t> out;
    for (int16_t v : values) Put16(out, static_cast<uint16_t>(v));
    return out;
}

}  // namespace TestAudio
