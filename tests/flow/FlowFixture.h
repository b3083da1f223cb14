#pragma once
// A fresh run of the game flow for each test: an empty temporary data folder named by
// TREVANE_DATA_DIR, every flow static back at its initial value, the log captured, and an
// engine App for the resources and the audio system.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "VectorFiles.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "flow/FlowStartup.h"
#include "flow/SaveLoad.h"

namespace FlowTest {

class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "trevane-flow-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir_ = pattern;
        ::setenv("TREVANE_DATA_DIR", dataDir_.c_str(), 1);
        app_ = std::make_unique<Engine::App>();
    }

    void TearDown() override {
        app_.reset();  // and with it every static of the game
        ::unsetenv("TREVANE_DATA_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    std::string SaveDir() const { return dataDir_ + "/save"; }
    std::string ProgressFile() const { return SaveDir() + "/progress.dat"; }
    std::string SettingsFile() const { return SaveDir() + "/settings.dat"; }

    static Bytes ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteFile(const std::string& path, const Bytes& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Marks a save file so a test can tell whether anything rewrote it.
    const Bytes kSentinel = B("untouched");
    void PlantSentinel(const std::string& path) { WriteFile(path, kSentinel); }
    bool Untouched(const std::string& path) const { return ReadFile(path) == kSentinel; }

    // A start-up of the flow up to the first scene, as the start sequence runs it.
    static void StartUp() {
        Olvesk::GameKit::FlowStartup::AfterCodeLoaded();
        Olvesk::GameKit::FlowStartup::BeforeFirstScene();
        Olvesk::GameKit::FlowStartup::AfterFirstScene();
    }

    std::size_t Errors() const { return log_.Count(Engine::LogLevel::Error); }

    std::string dataDir_;
    std::unique_ptr<Engine::App> app_;
    Engine::Log::Capture log_;
};

}  // namespace FlowTest
