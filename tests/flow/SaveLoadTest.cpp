// The save store: first run, stored files of every kind (current, other version, variants,
// damaged), versions on save, and the two ways a save can go wrong: the process dying
// mid-write and a write that fails.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

#include "FlowFixture.h"
#include "engine/core/Statics.h"
#include "flow/SaveLoad.h"

using namespace Olvesk::GameKit;
using namespace FlowTest;

namespace {

// Runs SaveLoad against real files in the fixture's save folder and compares them byte for byte
// with reference files. Most tests plant a file or start empty, call SaveLoad::Init, then check
// the records in memory, the bytes on disk and the number of logged errors. FlowStartup::ResetAll
// stands for the end of a run: it clears the state in memory while the files stay, so a following
// Init acts as the next start. The last tests break the write itself with a file size limit or an
// unusable folder, and expect the old file or the defaults to remain.
class SaveLoadTest : public FlowFixture {};

// Looks at the records in memory only; the bytes on disk are compared by the callers. The versions
// 2 and 1 are the current ones for progress and settings.
void ExpectDefaults() {
    const ProgressData& p = SaveLoad::ProgressData();
    EXPECT_EQ(p.Version(), 2);
    EXPECT_EQ(p.Level, 0);
    EXPECT_EQ(p.Coins, 0);
    EXPECT_EQ(p.PurchasedItems, ProgressData::DefaultPurchasedItems);
    const SettingsData& s = SaveLoad::SettingsData();
    EXPECT_EQ(s.Version(), 1);
    EXPECT_TRUE(s.Sounds);
    EXPECT_TRUE(s.Vibration);
    EXPECT_EQ(s.LangCode, "en");
}

// Saves with every file limited to `bytes`; past it the kernel stops the process (SIGXFSZ).
[[maybe_unused]] void SaveUnderFileLimit(const ProgressData& data, rlim_t bytes) {
    const rlimit limit{bytes, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    SaveLoad::SaveProgress(data);
    std::_Exit(0);
}

}  // namespace

TEST_F(SaveLoadTest, PathsLieUnderTheDataFolder) {
    EXPECT_EQ(SaveLoad::DirPath(), SaveDir());
    EXPECT_EQ(SaveLoad::ProgressPath(), ProgressFile());
    EXPECT_EQ(SaveLoad::SettingsPath(), SettingsFile());
}

TEST_F(SaveLoadTest, FirstRunCreatesTheFolderAndBothDefaultFiles) {
    ASSERT_FALSE(std::filesystem::exists(SaveDir()));
    SaveLoad::Init();
    ExpectDefaults();
    EXPECT_EQ(ReadFile(ProgressFile()), ReadVector("progress-default.bin"));
    EXPECT_EQ(ReadFile(SettingsFile()), ReadVector("settings-default.bin"));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(SaveLoadTest, StoredFilesAreLoadedOrReplacedByTheDefaults) {
    const Bytes progress = ReadVector("progress-default.bin");
    const Bytes settings = ReadVector("settings-default.bin");
    const struct {
        const char* name;
        bool isProgress;
        Bytes stored;
        bool kept;      // loaded, file left as it was
        bool reported;  // one error line
    } cases[] = {
        {"current progress", true, ReadVector("progress-level7.bin"), true, false},
        {"current settings", false, ReadVector("settings-nosound-ru.bin"), true, false},
        {"short library name", true, ReadVector("progress-default.simple-library.bin"), true, false},
        {"backing-field names", false, ReadVector("settings-default.autoprop.bin"), true, false},
        {"progress of version 1", true, ReadVector("progress-version1.bin"), false, true},
        {"settings of version 2", false, ReadVector("settings-version2.bin"), false, true},
        {"truncated progress", true, Prefix(ReadVector("progress-level7.bin"), 150), false, true},
        {"empty settings", false, {}, false, true},
        {"settings record as progress", true, settings, false, true},
        {"progress record as settings", false, progress, false, true},
        {"text instead of a record", false, B("Sounds=0\n"), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Statics::ResetAll();
        std::filesystem::remove_all(SaveDir());
        const std::string path = c.isProgress ? ProgressFile() : SettingsFile();
        WriteFile(path, c.stored);
        log_.Clear();

        SaveLoad::Init();
        EXPECT_EQ(ReadFile(path), c.kept ? c.stored : (c.isProgress ? progress : settings));
        EXPECT_EQ(Errors(), c.reported ? 1u : 0u);
        if (c.kept) continue;
        ExpectDefaults();
    }
}

TEST_F(SaveLoadTest, StoredValuesReachTheInMemoryRecords) {
    WriteFile(ProgressFile(), ReadVector("progress-level7.bin"));
    WriteFile(SettingsFile(), ReadVector("settings-japanese.bin"));
    SaveLoad::Init();
    EXPECT_EQ(SaveLoad::ProgressData().Level, 7);
    EXPECT_EQ(SaveLoad::ProgressData().Coins, 1234);
    EXPECT_EQ(SaveLoad::ProgressData().PurchasedItems,
              (ProgressData::Slots{true, true, false, true, false, false, false}));
    // The text is given as UTF-8 bytes, so the expectation does not depend on the encoding of the
    // source file.
    EXPECT_EQ(SaveLoad::SettingsData().LangCode, "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e");
}

TEST_F(SaveLoadTest, ARecordOfAnotherVersionIsWrittenAsIsAndDiscardedNextRun) {
    SaveLoad::Init();
    ProgressData old(3, 99, ProgressData::DefaultPurchasedItems);
    old.SetVersion(1);
    SaveLoad::SaveProgress(old);
    Bytes expected = ReadVector("progress-version1.bin");
    expected[0xc4] = 3;
    expected[0xc8] = 99;
    EXPECT_EQ(ReadFile(ProgressFile()), expected);

    Engine::Statics::ResetAll();
    SaveLoad::Init();
    EXPECT_EQ(SaveLoad::ProgressData().Level, 0);
    EXPECT_EQ(ReadFile(ProgressFile()), ReadVector("progress-default.bin"));
}

TEST_F(SaveLoadTest, LoadWithoutAFileLeavesTheRecordAlone) {
    SettingsData s(false, false, "de");
    // The values differ from the defaults, so a Load that reset the record before failing would
    // show up here.
    EXPECT_FALSE(SaveLoad::Load(s, SettingsFile()));
    EXPECT_FALSE(s.Sounds);
    EXPECT_EQ(s.LangCode, "de");
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(SaveLoadTest, DyingMidWriteKeepsThePreviousSave) {
#if !GTEST_HAS_DEATH_TEST
    GTEST_SKIP() << "needs a child process to kill; the browser build has none";
#else
    SaveLoad::Init();
    const ProgressData level7(7, 1234, {true, true, false, true, false, false, false});
    // The child may write 100 bytes in all; the kernel kills it inside the 227-byte write.
    EXPECT_EXIT(SaveUnderFileLimit(level7, 100), ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(ReadFile(ProgressFile()), ReadVector("progress-default.bin"));

    // The next run loads the good file, and saving still works over what the crash left.
    Engine::Statics::ResetAll();
    log_.Clear();
    SaveLoad::Init();
    EXPECT_EQ(Errors(), 0u);
    SaveLoad::SaveProgress(level7);
    EXPECT_EQ(ReadFile(ProgressFile()), ReadVector("progress-level7.bin"));
#endif
}

TEST_F(SaveLoadTest, AFailedWriteReportsOnceAndKeepsTheOldFile) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "needs a file size limit; the browser build's file system has none";
#endif
    SaveLoad::Init();
    // A full disk: writes past 100 bytes fail (EFBIG) instead of killing the process.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool written = SaveLoad::Save(ProgressData(7, 1234, ProgressData::DefaultPurchasedItems), ProgressFile());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(ReadFile(ProgressFile()), ReadVector("progress-default.bin"));
}

TEST_F(SaveLoadTest, AnUnusableSaveFolderLeavesTheDefaultsInMemory) {
    WriteFile(SaveDir(), kSentinel);  // a file where the folder should be
    SaveLoad::Init();
    ExpectDefaults();
    // One error for the whole start, although neither of the two records can be stored.
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(Untouched(SaveDir()));
}
