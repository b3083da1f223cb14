// Decoding clips: every WAV sample format we accept, Ogg Vorbis, and damaged files, which
// must give no clip and exactly one error line.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "WavBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace Engine;
using namespace TestAudio;

namespace {

// Feeds the clip decoder small WAV files built in memory and one Ogg file from the test data. Good
// input is checked by its sample values, channels, rate and length; damaged input is made by
// cutting or altering a good file, and must give a null clip and one error line. ReadFile returns
// the raw bytes for that purpose, or an empty vector if the file cannot be opened.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One WAV encoding of two samples and the floats they should decode to.
struct FormatCase {
    const char* label;
    // The format tag of the WAV header: 1 is integer PCM, 3 is floating point.
    uint16_t format;
    int bits;
    std::vector<uint8_t> bytes;  // two mono samples: full-scale negative-ish and half positive
    float first, second;
};

}  // namespace

TEST(AudioClipTest, DecodesEverySupportedWavSampleFormat) {
    float half = 0.5f;
    uint32_t halfBits;
    // memcpy takes the float's bit pattern without breaking the aliasing rules that a pointer cast
    // would.
    std::memcpy(&halfBits, &half, 4);
    float quarterNeg = -0.25f;
    uint32_t qBits;
    std::memcpy(&qBits, &quarterNeg, 4);
    // Multi-byte samples are little-endian, so 0x00, 0x80 is -32768, which divided by 32768 is -1.
    // 8-bit samples are unsigned around 128: 0 gives -1 and 192 gives 64 / 128 = 0.5.
    std::vector<FormatCase> cases = {
        {"pcm8", 1, 8, {0, 192}, -1.0f, 0.5f},
        {"pcm16", 1, 16, {0x00, 0x80, 0x00, 0x40}, -1.0f, 0.5f},
        {"pcm24", 1, 24, {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}, -1.0f, 0.5f},
        {"pcm32", 1, 32, {0, 0, 0, 0x80, 0, 0, 0, 0x40}, -1.0f, 0.5f},
        {"float32", 3, 32, {}, -0.25f, 0.5f},
    };
    // Fills in the float32 row, low byte first, with -0.25 and then 0.5. It goes through
    // cases.back(), so that row has to stay the last.
    for (int i = 0; i < 4; ++i) cases.back().bytes.push_back(static_cast<uint8_t>(qBits >> (8 * i)));
    for (int i = 0; i < 4; ++i) cases.back().bytes.push_back(static_cast<uint8_t>(halfBits >> (8 * i)));

    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto clip = AudioClip::LoadFromMemory(c.label, MakeWav(c.format, 1, 8000, c.bits, c.bytes, true));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), c.label);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frequency(), 8000);
        ASSERT_EQ(clip->Samples(), 2);
        EXPECT_FLOAT_EQ(clip->Data()[0], c.first);
        EXPECT_FLOAT_EQ(clip->Data()[1], c.second);
        EXPECT_FLOAT_EQ(clip->Length(), 2.0f / 8000.0f);
    }
}

TEST(AudioClipTest, StereoLengthCountsFramesNotSamples) {
    // 44100 interleaved values are 22050 frames of two channels; Samples() counts the frames, and
    // so does the length.
    std::vector<int16_t> samples(2 * 22050, 1000);  // 1 s of stereo
    auto clip = AudioClip::LoadFromMemory("stereo", MakeWav(1, 2, 22050, 16, Pcm16(samples)));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Samples(), 22050);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
}

TEST(AudioClipTest, DamagedWavGivesNoClipAndOneErrorLine) {
    std::vector<uint8_t> good = MakeWav(1, 1, 8000, 16, Pcm16(std::vector<int16_t>(100, 7)));
    // The header still announces 200 bytes of samples, but only 150 are left.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 50);
    // 12 bytes of RIFF header and 24 of format chunk make 36, so the file ends just before its
    // data chunk.
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
    std::vector<uint8_t> badHeader = good;
    // Offset 8 holds the word WAVE, after the RIFF mark and the size.
    std::memcpy(&badHeader[8], "WAVX", 4);
    // This file and the next are complete and consistent; only the channel count and the format
    // tag are unsupported.
    std::vector<uint8_t> threeChannels = MakeWav(1, 3, 8000, 16, Pcm16(std::vector<int16_t>(30, 0)));
    std::vector<uint8_t> adpcm = MakeWav(2, 1, 8000, 16, Pcm16(std::vector<int16_t>(30, 0)));
    std::vector<uint8_t> badBlockAlign = good;
    // Mono 16-bit needs a block align of 2, so 7 contradicts the other fields.
    badBlockAlign[32] = 7;  // block align field
    std::vector<uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8};

    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"truncated data", truncated},
        {"no data chunk", noData},
        {"not WAVE", badHeader},
        {"3 channels", threeChannels},
        {"ADPCM", adpcm},
        {"block align", badBlockAlign},
        {"garbage", garbage},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new capture for each case keeps the count from adding up over the loop. The line must
        // also name the clip, so that a bad file can be found from the log.
        Log::Capture log;
        EXPECT_EQ(AudioClip::LoadFromMemory("broken", c.bytes), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("broken"));
    }
}

TEST(AudioClipTest, DecodesOggVorbis) {
    auto clip = AudioClip::LoadFromFile(std::string(TREVANE_TEST_DATA_DIR) + "/audio/tone.ogg");
    ASSERT_NE(clip, nullptr);
    // The name is the file name without folder and extension.
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
    // A 440 Hz sine at about half scale: the decoded peak says it is really there.
    float peak = 0.0f;
    for (float v : clip->Data()) peak = std::max(peak, std::fabs(v));
    // The lower bound rules out silence, the upper one samples decoded at the wrong scale.
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 0.7f);
}

TEST(AudioClipTest, TruncatedOrDamagedOggGivesNoClipAndOneErrorLine) {
    std::vector<uint8_t> good = ReadFile(std::string(TREVANE_TEST_DATA_DIR) + "/audio/tone.ogg");
    // Stops here if the file is missing or tiny, before the offsets below reach past its end.
    ASSERT_GT(good.size(), 200u);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3));
    std::vector<uint8_t> flipped = good;
    // XOR with a non-zero value is sure to change the byte. Ogg pages carry a checksum, so such
    // damage can be noticed even where the data would still decode to some sound.
    flipped[good.size() / 2] ^= 0x5A;  // one damaged byte in the audio data
    // 27 bytes are the fixed part of the first Ogg page header, with no segment table and no
    // audio.
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 27);

    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
    } cases[] = {{"truncated", truncated}, {"flipped byte", flipped}, {"header only", headerOnly}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Log::Capture log;
        EXPECT_EQ(AudioClip::LoadFromMemory("song", c.bytes), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
}
