// Persistent data folder precedence and atomic file replacement.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Sets or clears environment variables for one test and restores them afterwards.
class EnvGuard {
public:
    // A null value removes the variable. The old value is copied into a string before the change,
    // because the pointer from getenv may stop being valid once setenv or unsetenv runs. An empty
    // optional records that the variable did not exist, which is different from existing with no
    // text.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvGuard() {
        // Undone in reverse, so that a name set twice ends with its first saved value. For a
        // variable that was A, then set to B and to C, the saved values are A and B; going
        // backwards restores B and then A.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Paths, PersistentDataFolderPrecedence) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Each row takes away the source that won before it: the program's own variable comes first,
    // then an absolute XDG folder, then the home folder, and last a relative folder when none is
    // set. The row with a trailing slash must not yield a double one.
    const Case cases[] = {
        {"/tmp/override", "/xdg", "/home/p", "/tmp/override"},
        {nullptr, "/xdg", "/home/p", "/xdg/trevane"},
        {nullptr, "/xdg/", "/home/p", "/xdg/trevane"},
        {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/trevane"},  // XDG ignores relative paths
        {"", nullptr, "/home/p", "/home/p/.local/share/trevane"},
        {nullptr, nullptr, nullptr, "trevane-data"},
    };
    for (const Case& c : cases) {
        // Made inside the loop, so each case is undone before the next one starts and the real
        // environment is back at the end.
        EnvGuard env;
        env.Set("TREVANE_DATA_DIR", c.dataDir);
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(Paths::PersistentDataPath(), c.expected);
    }
    EnvGuard env;
    env.Set("TREVANE_DATA_DIR", "/from/env");
    // The override set in code beats the environment variable, which is still set at this point.
    // It belongs to Paths and not to the guard, so the test has to undo it itself.
    Paths::SetPersistentDataPathOverride("/from/test");
    EXPECT_EQ(Paths::PersistentDataPath(), "/from/test");
    Paths::SetPersistentDataPathOverride("");
    EXPECT_EQ(Paths::PersistentDataPath(), "/from/env");
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the name of the running test, so tests of this fixture do not share
        // files. It is removed first because a run that was killed never reached TearDown.
        dir = fs::temp_directory_path() /
              ("trevane-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that could not be made.
        ASSERT_TRUE(Files::CreateDirectories((dir / "save").string()));
    }
    // Runs even when an ASSERT ended the test early.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FilesTest, WriteAtomicReplacesWholeFileAndLeavesNoTemporary) {
    std::string path = (dir / "save" / "progress.dat").string();
    // The second content is shorter than the first on purpose. Writing over the old file without
    // cutting it would leave 2, 3, 4, 5 behind the 9.
    std::vector<std::uint8_t> first{1, 2, 3, 4, 5}, second{9};
    ASSERT_TRUE(Files::WriteAtomic(path, first));
    ASSERT_TRUE(Files::WriteAtomic(path, second));
    EXPECT_EQ(*Files::ReadAll(path), second);
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir / "save")) {
        (void)e;
        ++entries;
    }
    // One entry means the save alone: a temporary that was not renamed or removed would make it
    // two.
    EXPECT_EQ(entries, 1);
    // Writing no bytes is a valid write. The file then exists and reads back as empty, which is
    // not the same as missing.
    ASSERT_TRUE(Files::WriteAtomic(path, {}));
    EXPECT_TRUE(Files::ReadAll(path)->empty());
}

TEST_F(FilesTest, ATemporaryLeftByACrashIsReusedNotPiledUp) {
    std::string path = (dir / "save" / "progress.dat").string();
    std::vector<std::uint8_t> good{1, 2, 3};
    ASSERT_TRUE(Files::WriteAtomic(path, good));
    // A process that died mid-write leaves a half-written temporary beside the save.
    {
        // The temporary's name is always the target's name plus ".tmp". This is why a leftover is
        // met again by the next write instead of gathering beside new ones.
        std::FILE* f = std::fopen((path + ".tmp").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("half a reco", f);
        std::fclose(f);
    }
    // Reading looks only at the save itself, so a broken temporary does not disturb the last good
    // content.
    EXPECT_EQ(*Files::ReadAll(path), good);
    std::vector<std::uint8_t> next{4, 5};
    for (int run = 0; run < 3; ++run) ASSERT_TRUE(Files::WriteAtomic(path, next));
    EXPECT_EQ(*Files::ReadAll(path), next);
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir / "save")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "only the save itself is left";
}

TEST_F(FilesTest, FailuresReportFalseAndKeepTheOldFile) {
    std::string path = (dir / "save" / "settings.dat").string();
    std::vector<std::uint8_t> data{7, 7};
    ASSERT_TRUE(Files::WriteAtomic(path, data));
    // A folder where the file should be: the rename fails, nothing is lost.
    EXPECT_FALSE(Files::WriteAtomic((dir / "save").string(), data));
    // The parent folder is not created on the way, so a write into a missing one fails.
    EXPECT_FALSE(Files::WriteAtomic((dir / "missing" / "x.dat").string(), data));
    EXPECT_EQ(*Files::ReadAll(path), data);
    EXPECT_FALSE(Files::ReadAll((dir / "nothing").string()));
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(path)) << "deleting a missing file leaves it missing";
}

TEST_F(FilesTest, ALeftoverTemporaryOfAnyKindIsReplacedAndNeverWrittenThrough) {
    const fs::path save = dir / "save";
    const std::string path = (save / "settings.dat").string();
    // Stands outside the save folder, which is wiped before each case, so the same file must
    // survive all the cases.
    const fs::path victim = dir / "victim.txt";
    { std::ofstream(victim) << "keep me"; }
    // Each plant puts something different where the temporary would go. Opening that name directly
    // would write through the first link, create the target of the dangling one, and fail on the
    // loop and on the folders.
    const struct {
        const char* name;
        void (*plant)(const fs::path& temp, const fs::path& victim);
    } cases[] = {
        {"file", [](const fs::path& t, const fs::path&) { std::ofstream(t) << "half"; }},
        {"link to a file outside", [](const fs::path& t, const fs::path& v) { fs::create_symlink(v, t); }},
        {"link to nothing", [](const fs::path& t, const fs::path& v) { fs::create_symlink(v.string() + ".none", t); }},
        {"link loop", [](const fs::path& t, const fs::path&) { fs::create_symlink(t, t); }},
        {"empty folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }},
        {"folder with files and a link",
         [](const fs::path& t, const fs::path& v) {
             fs::create_directories(t / "inner");
             std::ofstream(t / "inner" / "x") << "x";
             // The link inside the folder checks the clean-up: removing the leftover folder must
             // delete the link and not what it points to.
             fs::create_symlink(v, t / "link");
         }},
    };
    const std::vector<std::uint8_t> data{1, 2, 3};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(save);
        fs::create_directories(save);
        c.plant(path + ".tmp", victim);
        ASSERT_TRUE(Files::WriteAtomic(path, data));
        EXPECT_EQ(*Files::ReadAll(path), data);
        // Renaming a planted link into place would make the save itself a link, and later reads
        // would depend on a file elsewhere.
        EXPECT_FALSE(fs::is_symlink(path));
        // symlink_status looks at the link itself. A plain exists call follows links, so a
        // dangling link left behind would pass for nothing at all.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    }
}

TEST_F(FilesTest, ReadTellsMissingFromUnusableAndKeepsToItsLimit) {
    const std::string path = (dir / "save" / "data.bin").string();
    EXPECT_EQ(Files::Read(path).status, Files::ReadStatus::Missing);
    ASSERT_TRUE(Files::WriteAtomic(path, std::vector<std::uint8_t>(100, 7)));
    // The limit is inclusive: a file of 100 bytes passes a limit of 100 and is too large for 99.
    // In that case no bytes are handed back, not even the first 99.
    EXPECT_EQ(Files::Read(path, 100).status, Files::ReadStatus::Ok);
    EXPECT_EQ(Files::Read(path, 99).status, Files::ReadStatus::TooLarge);
    EXPECT_TRUE(Files::Read(path, 99).bytes.empty());
    EXPECT_EQ(Files::Read((dir / "save").string()).status, Files::ReadStatus::NotAFile);
#ifndef __EMSCRIPTEN__  // the browser build's file system has no named pipes
    // A pipe under the name must not hang the reader.
    const std::string pipe = (dir / "save" / "pipe").string();
    // Opening a pipe for reading normally waits until somebody opens it for writing, and nobody
    // does here. The reader has to notice the kind of file without waiting.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(Files::Read(pipe).status, Files::ReadStatus::NotAFile);
#endif
    const std::string loop = (dir / "save" / "loop").string();
    // A link to itself can never be resolved, so following it ends in ELOOP. That is reported as
    // Failed with the system's error code, and not as Missing, since something does exist under
    // the name.
    fs::create_symlink(loop, loop);
    const Files::ReadResult looped = Files::Read(loop);
    EXPECT_EQ(looped.status, Files::ReadStatus::Failed);
    EXPECT_EQ(looped.error, ELOOP);
}

}  // namespace
