// `trevane --bot`: its options, and a short run in-process: a CSV line per attempt, the same
// report for the same seed, and exit code 2 for a pair the game does not have.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "app/LaunchOptions.h"
#include "harness/Session.h"

using namespace Trevane;

namespace {

// Follows the bot's command line from parsing to exit code. The options test calls
// ParseLaunchOptions alone; the run tests go through Play, which parses, runs the game without a
// window and reads the CSV report back from a temporary folder. The exit codes expected are 0 for
// a finished run, 1 when the log held an error and 2 for an unknown weapon or booster.
TEST(BotOptions, ParsesTheBotsOptions) {
    struct Case {
        std::vector<std::string> args;
        bool error;
        int levels;
        int seed;
        int startLevel;
    };
    // After the error flag come levels, seed and start level; 10, -1 and 0 are what they hold when
    // not given. Values may follow as the next argument or after an equals sign, and a missing,
    // negative or non-numeric value is an error.
    const Case cases[] = {
        {{"--bot"}, false, 10, -1, 0},
        {{"--bot", "--levels", "3", "--seed=42", "--report", "r.csv"}, false, 3, 42, 0},
        {{"--bot", "--start-level", "7", "--weapon", "rifle", "--booster=acid"}, false, 10, -1, 7},
        {{"--bot", "--levels"}, true, 10, -1, 0},
        {{"--bot", "--levels", "-1"}, true, 10, -1, 0},
        {{"--bot", "--seed", "x"}, true, 10, -1, 0},
        {{"--bot", "--report"}, true, 10, -1, 0},
    };
    for (const Case& c : cases) {
        const LaunchOptions o = ParseLaunchOptions(c.args);
        std::string label;
        for (const std::string& a : c.args) label += a + " ";
        EXPECT_EQ(!o.error.empty(), c.error) << label << o.error;
        // Once parsing has failed the other fields are not compared, so the numbers in the error
        // rows have no effect.
        if (c.error) continue;
        EXPECT_TRUE(o.bot) << label;
        EXPECT_EQ(o.levels, c.levels) << label;
        EXPECT_EQ(o.seed, c.seed) << label;
        EXPECT_EQ(o.startLevel, c.startLevel) << label;
    }
    const LaunchOptions pair =
        ParseLaunchOptions({"--bot", "--report", "r.csv", "--weapon", "rifle", "--booster=acid"});
    EXPECT_EQ(pair.report, "r.csv");
    EXPECT_EQ(pair.weapon, "rifle");
    EXPECT_EQ(pair.booster, "acid");
    for (const char* option : {"--bot", "--levels", "--seed", "--report"})
        EXPECT_NE(LaunchHelpText().find(option), std::string::npos) << option;
}

// Gives each test its own report folder, made before it and removed with its contents afterwards.
class BotRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() / ("trevane-botrun-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Runs the game with the bot; the exit code, and the report's text in report.
    int Play(std::vector<std::string> args, std::string& report) {
        const std::string file = (folder_ / "report.csv").string();
        // Each call uses the same path, so a second run must replace the report, not append to it,
        // for the comparison of two runs to hold.
        args.insert(args.end(), {"--bot", "--headless", "--report", file});
        const LaunchOptions options = ParseLaunchOptions(args);
        // Parsing accepts any weapon or booster name; a pair the game lacks is turned down later,
        // by RunGame.
        EXPECT_EQ(options.error, "");
        RunHooks hooks;
        hooks.forceNoWindow = true;
        const int code = RunGame(options, hooks);
        // Binary mode keeps the bytes as written. If the run made no report, the stream fails to
        // open and report ends up empty.
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        report = text.str();
        return code;
    }

    std::filesystem::path folder_;
};

TEST_F(BotRunTest, PlaysTheAttemptsAndTheSameSeedGivesTheSameReport) {
    std::string first, second, other;
    ASSERT_EQ(Play({"--levels", "2", "--seed", "11"}, first), 0);
    std::istringstream lines(first);
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(lines, line)) rows.push_back(line);
    // The header and one row for each of the two attempts.
    ASSERT_EQ(rows.size(), 3u) << first;
    EXPECT_EQ(rows[0], "attempt,level,weapon,booster,result,kills,coins,game_time,frames");
    // rfind with position 0 can match only at the start, so it tests a prefix: attempt 1 on level
    // 0. For the second row just the attempt number is fixed, and its level is left open.
    EXPECT_EQ(rows[1].rfind("1,0,", 0), 0u) << rows[1];
    EXPECT_EQ(rows[2].rfind("2,", 0), 0u) << rows[2];

    ASSERT_EQ(Play({"--levels", "2", "--seed", "11"}, second), 0);
    EXPECT_EQ(first, second) << "same seed, same bytes";
    // Only the seed differs here, so a change in the report shows that the seed reaches the game.
    ASSERT_EQ(Play({"--levels", "2", "--seed", "12"}, other), 0);
    EXPECT_NE(first, other) << "another seed, another run";
}

TEST_F(BotRunTest, APairTheGameDoesNotHaveIsABadOption) {
    std::string report;
    EXPECT_EQ(Play({"--weapon", "laser"}, report), 2);
    EXPECT_EQ(Play({"--booster", "water"}, report), 2);
}

TEST_F(BotRunTest, AnErrorLineInTheLogFailsTheRun) {
    // A seed the game cannot read says so in the log: the bot still plays, the run fails.
    ::setenv("TREVANE_SEED", "not-a-number", 1);
    std::string report;
    // An EXPECT does not leave the test on failure, so the unsetenv below still runs and later
    // tests do not inherit the bad seed.
    EXPECT_EQ(Play({"--levels", "1"}, report), 1);
    ::unsetenv("TREVANE_SEED");
    // The leading newline ties the match to the start of a row after the header: the attempt was
    // played and reported despite the exit code.
    EXPECT_NE(report.find("\n1,0,"), std::string::npos) << report;
}

}  // namespace
