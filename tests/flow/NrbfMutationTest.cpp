// Thousands of seeded random mutations and truncations of the reference files go through the
// reader for both records: it must never crash or read out of bounds (this runs under
// AddressSanitizer in the sanitizer build), and whatever it accepts must survive a round trip
// through the writer unchanged.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "VectorFiles.h"
#include "flow/NrbfReader.h"
#include "flow/NrbfWriter.h"
#include "flow/ProgressData.h"
#include "flow/SettingsData.h"

using namespace Olvesk::GameKit;
using namespace FlowTest;

namespace {

// Changes the reference files at random and feeds each result to the reader under both schemas.
// Mutate makes one to four edits on a copy, and CheckRoundTrip writes an accepted record again and
// compares the two readings. A second test cuts each file at every length, where no result may be
// accepted. The generator starts from a fixed seed and is passed along by reference, so adding or
// moving a draw changes all the mutations after it.
const char* const kSeeds[] = {
    "progress-default.bin",          "progress-level7.bin",
    "progress-version1.bin",         "progress-default.simple-library.bin",
    "progress-default.autoprop.bin", "settings-default.bin",
    "settings-nosound-ru.bin",       "settings-japanese.bin",
    "settings-version2.bin",         "settings-default.simple-library.bin",
    "settings-default.autoprop.bin",
};

// Writes the low byte first and stops at the end of the data: two bytes before the end only the
// low half is written, and at the end nothing.
void PutI32(Bytes& data, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4 && at + k < data.size(); ++k) data[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

Bytes Mutate(Bytes data, const Bytes& other, std::mt19937& rng) {
    // Gives an index from 0 to n - 1. Zero needs its own answer because n - 1 would wrap around to
    // the largest size.
    auto pick = [&](std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng) : 0; };
    const int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits; ++e) {
        // The position may equal the size, which is right for inserting and resizing; the edits
        // that index a byte test for it first. This also keeps them valid once an earlier edit has
        // emptied the data.
        const std::size_t at = pick(data.size() + 1);
        switch (pick(8)) {
            case 0:
                if (at < data.size()) data[at] = static_cast<std::uint8_t>(rng());
                break;
            case 1:
                if (at < data.size()) data[at] ^= static_cast<std::uint8_t>(1u << pick(8));
                break;
            case 2:
                data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng()));
                break;
            case 3:
                if (at < data.size()) data.erase(data.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            case 4: data.resize(at); break;
            case 5: {
                // Values where lengths and ids tend to break: zero, one, both ends of the signed
                // range, -1, and a length of 1024.
                static constexpr std::array<std::uint32_t, 6> kEdges{0, 1, 0x7fffffff, 0x80000000, 0xffffffff, 0x400};
                PutI32(data, at, kEdges[pick(kEdges.size())]);
                break;
            }
            case 6:
                // The set top bit tells a length prefix to go on into the next byte, which shifts
                // everything read after it.
                if (at < data.size()) data[at] = static_cast<std::uint8_t>(0x80 | rng());
                break;  // varint continuation
            case 7: {   // splice the tail of another file
                const std::size_t from = pick(other.size() + 1);
                data.resize(at);
                data.insert(data.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
                break;
            }
        }
    }
    return data;
}

// Reads with one schema; an accepted record, written again, must read back the same.
int CheckRoundTrip(const Bytes& data, const NrbfSchema& schema) {
    auto first = NrbfReader::Read(data, schema);
    if (!first) return 0;
    const Bytes again = NrbfWriter::Write(schema, *first);
    auto second = NrbfReader::Read(again, schema);
    EXPECT_TRUE(second);
    // The failure is already recorded; returning here keeps the loop from using an empty result.
    if (!second) return 1;
    for (std::size_t i = 0; i < first->values.size(); ++i) {
        const NrbfValue& a = first->values[i];
        const NrbfValue& b = second->values[i];
        // All the fields are compared whatever the member's kind, so a value left over in an
        // unused field would show as well.
        EXPECT_EQ(a.isNull, b.isNull);
        EXPECT_EQ(a.number, b.number);
        EXPECT_EQ(a.flag, b.flag);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.flags, b.flags);
    }
    return 1;
}

}  // namespace

TEST(NrbfReaderMutations, RandomDamageNeverCrashesAndAcceptedFilesRoundTrip) {
    std::vector<Bytes> seeds;
    for (const char* name : kSeeds) seeds.push_back(ReadVector(name));

    // The fixed seed makes a reported mutation number repeatable with the same standard library.
    // Another library may map the generator's output to ranges differently.
    std::mt19937 rng(20240611u);
    int accepted = 0;
    // The seeds take turns, so each of the eleven files is mutated at least 3636 times.
    for (int i = 0; i < 40000; ++i) {
        const Bytes& seed = seeds[static_cast<std::size_t>(i) % seeds.size()];
        const Bytes& other = seeds[rng() % seeds.size()];
        const Bytes data = Mutate(seed, other, rng);
        accepted += CheckRoundTrip(data, ProgressData::Schema());
        accepted += CheckRoundTrip(data, SettingsData::Schema());
        // Stops at the first failing mutation, so its number is not buried under later failures.
        if (HasFailure()) FAIL() << "mutation " << i;
    }
    // Some mutations (a changed coin count, a flipped flag) stay valid records.
    EXPECT_GT(accepted, 0);
}

TEST(NrbfReaderMutations, EveryTruncationIsRejected) {
    for (const char* name : kSeeds) {
        SCOPED_TRACE(name);
        const Bytes full = ReadVector(name);
        const NrbfSchema& schema =
            std::string(name).rfind("progress", 0) == 0 ? ProgressData::Schema() : SettingsData::Schema();
        // The whole file must be accepted first, or the refusals below would prove nothing about
        // truncation.
        ASSERT_TRUE(NrbfReader::Read(full, schema));
        for (std::size_t n = 0; n < full.size(); ++n) EXPECT_FALSE(NrbfReader::Read(Prefix(full, n), schema)) << n;
    }
}
