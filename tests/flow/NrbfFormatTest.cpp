// The save-file byte layout: our writer against the reference files, the reader against the
// reference files, the variants other serializers write, and a table of damaged files.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "VectorFiles.h"
#include "flow/NrbfReader.h"
#include "flow/NrbfWriter.h"
#include "flow/ProgressData.h"
#include "flow/SettingsData.h"

using namespace Olvesk::GameKit;
using namespace FlowTest;

namespace {

// Checks the save format in both directions: the writer must give the exact bytes of the reference
// files, and the reader must turn bytes back into the expected records. The helpers pair each
// schema with its FromRecord step and pass on a refusal as an empty optional with a reason. The
// variant and damage tables start from a default file and exchange small named pieces of it, so a
// case stays valid apart from the change under test. A change in the layout therefore shows up in
// the reference files, the pieces and the tables together.
ProgressData Progress(int version, int level, int coins, ProgressData::Slots items) {
    ProgressData p(level, coins, items);
    p.SetVersion(version);
    return p;
}

SettingsData Settings(int version, bool sounds, bool vibration, std::string lang) {
    SettingsData s(sounds, vibration, std::move(lang));
    s.SetVersion(version);
    return s;
}

constexpr ProgressData::Slots kDefaultItems = ProgressData::DefaultPurchasedItems;
// The defaults own slots 0 and 3; this set adds slot 1.
constexpr ProgressData::Slots kLevel7Items{true, true, false, true, false, false, false};

// Only the reader can refuse here. FromRecord accepts whatever fits the schema and fills null or
// short members with defaults.
std::optional<ProgressData> ReadProgress(const Bytes& bytes, std::string* why = nullptr) {
    auto record = NrbfReader::Read(bytes, ProgressData::Schema(), why);
    if (!record) return std::nullopt;
    return ProgressData::FromRecord(*record);
}

std::optional<SettingsData> ReadSettings(const Bytes& bytes, std::string* why = nullptr) {
    auto record = NrbfReader::Read(bytes, SettingsData::Schema(), why);
    if (!record) return std::nullopt;
    return SettingsData::FromRecord(*record);
}

void ExpectSame(const ProgressData& got, const ProgressData& want) {
    EXPECT_EQ(got.Version(), want.Version());
    EXPECT_EQ(got.Level, want.Level);
    EXPECT_EQ(got.Coins, want.Coins);
    EXPECT_EQ(got.PurchasedItems, want.PurchasedItems);
}

void ExpectSame(const SettingsData& got, const SettingsData& want) {
    EXPECT_EQ(got.Version(), want.Version());
    EXPECT_EQ(got.Sounds, want.Sounds);
    EXPECT_EQ(got.Vibration, want.Vibration);
    EXPECT_EQ(got.LangCode, want.LangCode);
}

struct ProgressCase {
    const char* file;
    ProgressData data;
};
struct SettingsCase {
    const char* file;
    SettingsData data;
};

// The version 1 file differs from the default one in its version number alone. The reader must
// accept it, because judging versions is not its task.
const std::array<ProgressCase, 3> kProgressFiles{{
    {"progress-default.bin", Progress(2, 0, 0, kDefaultItems)},
    {"progress-level7.bin", Progress(2, 7, 1234, kLevel7Items)},
    {"progress-version1.bin", Progress(1, 0, 0, kDefaultItems)},
}};

// The third language code is three characters in nine UTF-8 bytes, which shows that the length
// prefix counts bytes and not characters.
const std::array<SettingsCase, 4> kSettingsFiles{{
    {"settings-default.bin", Settings(1, true, true, "en")},
    {"settings-nosound-ru.bin", Settings(1, false, true, "ru")},
    {"settings-japanese.bin", Settings(1, true, true, "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e")},
    {"settings-version2.bin", Settings(2, true, true, "en")},
}};

// Pieces of the default files that the damaged and variant copies change.
const Bytes kClassHead = B("\x05\x01\x00\x00\x00*");
// Four bytes for the kinds of the members (three primitives and a primitive array), then one for
// the element type of each: 8 is Int32 and 1 is Boolean. The Int64 case below changes one 8 to 9.
const Bytes kTypes = {0x00, 0x00, 0x00, 0x07, 0x08, 0x08, 0x08, 0x01};
// Record type, object id 3, length 7 and element type Boolean, with integers in little-endian
// order. The seven item bytes follow this head in the file.
const Bytes kArrayHead = {0x0f, 0x03, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x01};
// A reference to object 3, standing where the array member's value belongs.
const Bytes kRef3 = {0x09, 0x03, 0x00, 0x00, 0x00};
// The root id 1 followed by the header id -1. Both are in one pattern because 01 00 00 00 alone
// also occurs elsewhere in the file.
const Bytes kHeadIds = {0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff};
// The header id again, followed by the major format version 1; its first four bytes are the last
// four of kHeadIds.
const Bytes kHeadVersion = {0xff, 0xff, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00};
// The literal is split because a hex escape takes every hex digit after it: written in one piece,
// the e of en would become part of the escape.
const Bytes kEn =
    B("\x02"
      "en");
// A string record with object id 3 that stands directly in the member's place; its last three
// bytes are kEn.
const Bytes kInlineEn = {0x06, 0x03, 0x00, 0x00, 0x00, 0x02, 'e', 'n'};

}  // namespace

TEST(NrbfWriter, WritesTheReferenceFilesByteForByte) {
    for (const auto& c : kProgressFiles) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(NrbfWriter::Write(ProgressData::Schema(), c.data.ToRecord()), ReadVector(c.file));
    }
    for (const auto& c : kSettingsFiles) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(NrbfWriter::Write(SettingsData::Schema(), c.data.ToRecord()), ReadVector(c.file));
    }
}

TEST(NrbfReader, ReadsEveryReferenceFileAndVariantFile) {
    for (const auto& c : kProgressFiles) {
        SCOPED_TRACE(c.file);
        auto got = ReadProgress(ReadVector(c.file));
        ASSERT_TRUE(got);
        ExpectSame(*got, c.data);
    }
    for (const auto& c : kSettingsFiles) {
        SCOPED_TRACE(c.file);
        auto got = ReadSettings(ReadVector(c.file));
        ASSERT_TRUE(got);
        ExpectSame(*got, c.data);
    }
    // Files of the short library name and of auto-property backing fields.
    for (const char* file : {"progress-default.simple-library.bin", "progress-default.autoprop.bin"}) {
        SCOPED_TRACE(file);
        auto got = ReadProgress(ReadVector(file));
        ASSERT_TRUE(got);
        // A default-constructed record is expected, so the alternative library and member names
        // must lead to the same values and version.
        ExpectSame(*got, ProgressData());
    }
    for (const char* file : {"settings-default.simple-library.bin", "settings-default.autoprop.bin"}) {
        SCOPED_TRACE(file);
        auto got = ReadSettings(ReadVector(file));
        ASSERT_TRUE(got);
        ExpectSame(*got, SettingsData());
    }
}

TEST(NrbfReader, ToleratesWhatOtherSerializersWrite) {
    const Bytes s = ReadVector("settings-default.bin");
    const Bytes p = ReadVector("progress-default.bin");

    // Members in another order: the same record under a schema listing them differently.
    const std::array<NrbfMemberSpec, 4> reordered{{{"Version", NrbfMemberKind::Int32},
                                                   {"Vibration", NrbfMemberKind::Boolean},
                                                   {"Sounds", NrbfMemberKind::Boolean},
                                                   {"LangCode", NrbfMemberKind::String}}};
    const NrbfSchema otherOrder{SettingsData::Schema().libraryName, SettingsData::Schema().className, reordered};
    NrbfRecord swapped;
    // Values follow the order of the schema above: Vibration is false and Sounds true. They differ
    // so that a reader going by position instead of name would swap them and fail.
    swapped.values = {NrbfValue::Int32(1), NrbfValue::Boolean(false), NrbfValue::Boolean(true),
                      NrbfValue::String("de")};

    // A null string gives the default en. The longer length prefix still means 2: the low seven
    // bits of 0x82 are 2, and the next byte adds 0 times 128. The reference case puts the string
    // record behind the class record and before the end mark 0x0b, so the reader has to resolve an
    // id it has not met yet.
    const struct {
        const char* name;
        Bytes bytes;
        SettingsData want;
    } settingsCases[] = {
        {"members in another order", NrbfWriter::Write(otherOrder, swapped), Settings(1, true, false, "de")},
        {"string by reference to a later record",
         Patch(s, Concat(kInlineEn, {0x0b}), Concat(Concat(kRef3, kInlineEn), {0x0b})), SettingsData()},
        {"null language code", Patch(s, kInlineEn, {0x0a}), SettingsData()},
        {"boolean byte 2 as true",
         Patch(s, {0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x06}, {0x01, 0x00, 0x00, 0x00, 0x02, 0x01, 0x06}),
         SettingsData()},
        {"non-minimal length prefix",
         Patch(s, kEn,
               B("\x82\x00"
                 "en")),
         SettingsData()},
    };
    for (const auto& c : settingsCases) {
        SCOPED_TRACE(c.name);
        std::string why;
        auto got = ReadSettings(c.bytes, &why);
        ASSERT_TRUE(got) << why;
        ExpectSame(*got, c.want);
    }

    // The general form spells out what the short one implies: a single-dimension array of rank 1
    // and length 7 with primitive Boolean items. It keeps id 3, so the reference to it still fits.
    const Bytes binaryArray = {0x07, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
                               0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x01};
    const Bytes arrayAndItems = Concat(kArrayHead, {0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00});
    // The null case must also remove the array record, since a record that nothing refers to is
    // refused. In the short case the two stored items replace slots 0 and 1 with false and true,
    // while slot 3 keeps its default true. In the long case items 7 and 8 have no slot.
    const struct {
        const char* name;
        Bytes bytes;
        ProgressData::Slots want;
    } progressCases[] = {
        {"array as a general array record", Patch(p, kArrayHead, binaryArray), kDefaultItems},
        {"null array gives the default table", Patch(Patch(p, kRef3, {0x0a}), arrayAndItems, {}), kDefaultItems},
        {"short array fills its slots, the rest keep defaults",
         Patch(p, arrayAndItems, {0x0f, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01}),
         {false, true, false, true, false, false, false}},
        {"long array: slots past 6 are ignored",
         Patch(p, arrayAndItems,
               Concat({0x0f, 0x03, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x01}, {1, 1, 1, 1, 1, 1, 1, 0, 1})),
         {true, true, true, true, true, true, true}},
    };
    for (const auto& c : progressCases) {
        SCOPED_TRACE(c.name);
        std::string why;
        auto got = ReadProgress(c.bytes, &why);
        ASSERT_TRUE(got) << why;
        EXPECT_EQ(got->PurchasedItems, c.want);
        EXPECT_EQ(got->Version(), 2);
    }
}

TEST(NrbfReader, RejectsDamagedAndForeignFiles) {
    const Bytes p = ReadVector("progress-default.bin");
    const Bytes s = ReadVector("settings-default.bin");
    const Bytes rootRef = {0x09, 0x01, 0x00, 0x00, 0x00};
    // The array head after its type byte and four id bytes, so that a case can give the array
    // another id.
    const Bytes arrayTail = Bytes(kArrayHead.begin() + 5, kArrayHead.end());

    // Several rows aim at one exact limit. The six-byte prefix still encodes 2 but is longer than
    // the five bytes allowed; the five-byte one encodes 2 + 8 * 2^28 = 2^31 + 2, above the largest
    // signed length. The case with the array under the root's id changes the reference too, so the
    // duplicate id is the fault and not a dangling reference. The double member renames Vibration
    // to Sounds, which also leaves Vibration absent.
    const struct {
        const char* name;
        bool progress;  // read as progress, else as settings
        Bytes bytes;
    } cases[] = {
        {"empty file", true, {}},
        {"byte after MessageEnd", true, Concat(p, {0x00})},
        {"MessageEnd missing", true, Prefix(p, p.size() - 1)},
        {"cut inside the class name", true, Prefix(p, 120)},
        {"cut inside the array", true, Concat(Prefix(p, p.size() - 4), {0x0b})},
        {"undefined record type", true, Concat(Prefix(p, p.size() - 1), {0x17, 0x0b})},
        {"top-level primitive record", true,
         Concat(Prefix(p, p.size() - 1), {0x08, 0x08, 0x01, 0x00, 0x00, 0x00, 0x0b})},
        {"class record without member types", true,
         Patch(p, kClassHead, Concat({0x03}, Bytes(kClassHead.begin() + 1, kClassHead.end())))},
        {"other class name", true, Patch(p, B("ProgressData"), B("ProgressDatb"))},
        {"settings file read as progress", true, s},
        {"progress file read as settings", false, p},
        {"other library", true,
         Patch(p, Concat({0x46}, B(SettingsData::Schema().libraryName)), Concat({0x06}, B("System")))},
        {"second library record", true,
         Patch(p, kClassHead, Concat({0x0c, 0x07, 0x00, 0x00, 0x00, 0x01, 'x'}, kClassHead))},
        {"other member name", true,
         Patch(p,
               B("\x05"
                 "Coins"),
               B("\x05"
                 "Coinz"))},
        {"member listed twice", false,
         Patch(s,
               B("\x09"
                 "Vibration"),
               B("\x06"
                 "Sounds"))},
        {"Int64 member", true, Patch(p, kTypes, {0x00, 0x00, 0x00, 0x07, 0x08, 0x09, 0x08, 0x01})},
        {"byte array", true, Patch(p, kArrayHead, {0x0f, 0x03, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x02})},
        {"string length beyond the file", false,
         Patch(s, kEn,
               B("\x7f"
                 "en"))},
        {"six-byte length prefix", false,
         Patch(s, kEn,
               B("\x82\x80\x80\x80\x80\x00"
                 "en"))},
        {"five-byte length above 2^31-1", false,
         Patch(s, kEn,
               B("\x82\x80\x80\x80\x08"
                 "en"))},
        {"not UTF-8", false,
         Patch(s, kEn,
               B("\x02\xff"
                 "n"))},
        {"overlong UTF-8", false, Patch(s, kEn, B("\x02\xc0\xaf"))},
        {"UTF-8 surrogate", false, Patch(s, kEn, B("\x03\xed\xa0\x80"))},
        {"array length 2^31-1", true,
         Patch(p, kArrayHead, {0x0f, 0x03, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x7f, 0x01})},
        {"array length -1", true, Patch(p, kArrayHead, {0x0f, 0x03, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x01})},
        {"reference to the root", true, Patch(p, kRef3, rootRef)},
        {"reference to the library", true, Patch(p, kRef3, {0x09, 0x02, 0x00, 0x00, 0x00})},
        {"reference to nothing", true, Patch(p, kRef3, {0x09, 0x07, 0x00, 0x00, 0x00})},
        {"array id equal to the root id", true,
         Patch(Patch(p, kRef3, rootRef), kArrayHead, Concat({0x0f, 0x01, 0x00, 0x00, 0x00}, arrayTail))},
        {"record nobody references", false,
         Concat(Prefix(s, s.size() - 1), {0x06, 0x09, 0x00, 0x00, 0x00, 0x01, 'x', 0x0b})},
        {"string where the array belongs", true,
         Patch(p, Concat(kArrayHead, {0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}),
               {0x06, 0x03, 0x00, 0x00, 0x00, 0x01, 'x'})},
        {"header id not -1", true, Patch(p, kHeadIds, {0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00})},
        {"root id 0", true, Patch(p, kHeadIds, {0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff})},
        {"format version 2.0", true, Patch(p, kHeadVersion, {0xff, 0xff, 0xff, 0xff, 0x02, 0x00, 0x00, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        if (c.progress)
            EXPECT_FALSE(ReadProgress(c.bytes, &why));
        else
            EXPECT_FALSE(ReadSettings(c.bytes, &why));
        // A refusal must give its reason; an empty text would leave a damaged save unexplained.
        EXPECT_FALSE(why.empty());
    }
}

// Clone accepts any save record. The version is common to both classes and is copied; the other
// members are copied just between records of the same class.
TEST(SaveRecords, CloneOfTheOtherClassTakesOnlyTheVersion) {
    ProgressData progress(7, 1234, kLevel7Items);
    SettingsData settings(false, false, "ru");
    // Version 5 is the default of neither class, so finding it in the copy proves that it came
    // from here.
    settings.SetVersion(5);
    progress.Clone(settings);
    EXPECT_EQ(progress.Version(), 5);
    EXPECT_EQ(progress.Level, 7);
    EXPECT_EQ(progress.Coins, 1234);
    EXPECT_EQ(progress.PurchasedItems, kLevel7Items);

    SettingsData copy;
    copy.Clone(settings);
    ExpectSame(copy, settings);
}
