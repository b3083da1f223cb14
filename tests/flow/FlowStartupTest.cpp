// The flow's start-up hooks through the engine's phase lists: a first run on an empty data
// folder leaves both default files, a damaged progress file is replaced, and the hooks run
// in the order that lets each one rely on the one before.

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/core/Startup.h"
#include "flow/BalanceMaster.h"
#include "flow/GameController.h"
#include "flow/Settings.h"

using namespace Olvesk::GameKit;
using namespace FlowTest;

namespace {

class FlowStartupTest : public FlowFixture {
protected:
    static void RunRegisteredPhases() {
        Engine::Startup::AfterCodeLoaded().Run();
        Engine::Startup::BeforeFirstScene().Run();
        Engine::Startup::AfterFirstScene().Run();
    }
};

}  // namespace

TEST_F(FlowStartupTest, FirstRunLeavesBothDefaultFiles) {
    FlowStartup::Register();
    RunRegisteredPhases();
    EXPECT_EQ(ReadFile(ProgressFile()), ReadVector("progress-default.bin"));
    EXPECT_EQ(ReadFile(SettingsFile()), ReadVector("settings-default.bin"));
    EXPECT_TRUE(BalanceMaster::Initialized());
    EXPECT_EQ(GameController::GetItemPrice(2), 420);
}

TEST_F(FlowStartupTest, StoredValuesReachSettingsAndControllerAndDamageIsRepaired) {
    WriteFile(ProgressFile(), Prefix(ReadVector("progress-level7.bin"), 200));
    WriteFile(SettingsFile(), ReadVector("settings-nosound-ru.bin"));
    FlowStartup::Register();
    RunRegisteredPhases();
    EXPECT_EQ(ReadFile(ProgressFile()), ReadVector("progress-default.bin"));
    EXPECT_EQ(ReadFile(SettingsFile()), ReadVector("settings-nosound-ru.bin"));
    EXPECT_EQ(GameController::LevelIndex(), 0);
    EXPECT_FALSE(Settings::Sounds());
    EXPECT_EQ(Settings::LangCode(), "ru");
}

TEST_F(FlowStartupTest, AFirstRunReportsNothing) {
    FlowStartup::Register();
    RunRegisteredPhases();
    for (const auto& line : log_.Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}
