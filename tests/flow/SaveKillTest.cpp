// Saves killed at random moments: a child process saves new progress in a loop and is
// killed with SIGKILL after a random pause, a few hundred times. After every kill the
// store reads back the last save the child finished or the one it was writing, never a
// damaged or missing file; and the next start-up is clean whatever temporary is left.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "FlowFixture.h"
#include "engine/core/Statics.h"
#include "flow/SaveLoad.h"

using namespace Olvesk::GameKit;
using namespace FlowTest;
namespace fs = std::filesystem;

namespace {

class SaveKillTest : public FlowFixture {};

// Saves coins base+1, base+2, ... and reports each finished save on the pipe.
[[noreturn]] void SaveForever(int base, int ackFd) {
    for (int i = 1; i < 1000000; ++i) {
        SaveLoad::SaveProgress(ProgressData(3, base + i, ProgressData::DefaultPurchasedItems));
        if (::write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) break;
    }
    ::_exit(0);
}

}  // namespace

TEST_F(SaveKillTest, AKilledSaverLeavesTheOldOrTheNewRecord) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "needs child processes to kill; the browser build has none";
#endif
    SaveLoad::Init();
    SaveLoad::SaveProgress(ProgressData(3, 0, ProgressData::DefaultPurchasedItems));
    std::mt19937 random(20270102);  // fixed: a failure repeats
    std::uniform_int_distribution<int> pauseUs(0, 3000);
    int stored = 0;    // coins of the file on disk
    int midWrite = 0;  // kills that caught a save in progress
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int ack[2];
        ASSERT_EQ(::pipe(ack), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ack[0]);
            SaveForever(stored, ack[1]);
        }
        ::close(ack[1]);
        // Once the child is in its loop (one save finished), kill it at a random moment.
        int done = 0;
        ASSERT_EQ(::read(ack[0], &done, sizeof done), static_cast<ssize_t>(sizeof done));
        ::usleep(static_cast<useconds_t>(pauseUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        for (int i; ::read(ack[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i);) done = i;
        ::close(ack[0]);

        ProgressData read;
        log_.Clear();
        ASSERT_TRUE(SaveLoad::Load(read, ProgressFile())) << "no record after the kill";
        EXPECT_EQ(Errors(), 0u);
        EXPECT_EQ(read.Level, 3);
        ASSERT_TRUE(read.Coins == stored + done || read.Coins == stored + done + 1)
            << "found " << read.Coins << ", finished saves reached " << stored + done;
        if (fs::exists(fs::symlink_status(ProgressFile() + ".tmp"))) ++midWrite;
        stored = read.Coins;
    }
    std::printf("300 kills, %d of them mid-write, %d saves finished in all\n", midWrite, stored);

    // Whatever temporary a crash (or anyone) left, the next start and its saves are clean.
    const struct {
        const char* kind;
        void (*plant)(const std::string& temp);
    } leftovers[] = {
        {"file", [](const std::string& t) { std::ofstream(t) << "half a rec"; }},
        {"link", [](const std::string& t) { fs::create_symlink("/dev/null", t); }},
        {"folder", [](const std::string& t) { fs::create_directories(t + "/inner"); }},
    };
    for (const auto& leftover : leftovers) {
        SCOPED_TRACE(leftover.kind);
        fs::remove_all(ProgressFile() + ".tmp");
        fs::remove_all(SettingsFile() + ".tmp");
        leftover.plant(ProgressFile() + ".tmp");
        leftover.plant(SettingsFile() + ".tmp");
        Engine::Statics::ResetAll();
        log_.Clear();
        SaveLoad::Init();
        EXPECT_EQ(SaveLoad::ProgressData().Coins, stored);
        SaveLoad::SaveProgress(ProgressData(4, stored + 1, ProgressData::DefaultPurchasedItems));
        SaveLoad::SaveSettings(SettingsData(false, true, "de"));
        EXPECT_EQ(Errors(), 0u);
        ProgressData progress;
        SettingsData settings;
        EXPECT_TRUE(SaveLoad::Load(progress, ProgressFile()));
        EXPECT_TRUE(SaveLoad::Load(settings, SettingsFile()));
        EXPECT_EQ(progress.Coins, stored + 1);
        EXPECT_EQ(settings.LangCode, "de");
        EXPECT_FALSE(fs::exists(fs::symlink_status(ProgressFile() + ".tmp")));
        EXPECT_FALSE(fs::exists(fs::symlink_status(SettingsFile() + ".tmp")));
        stored += 1;
    }
}
