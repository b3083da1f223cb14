#pragma once
// Fixture for the localization tests: a fresh App whose resource root is a temporary
// folder, a fresh save folder, and a helper that writes the "languages" table there.

#include "kit/LanguageManager.h"

#include "flow/SaveLoad.h"
#include "flow/Settings.h"

#include "engine/core/App.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace LocalizationTesting {

class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root =
            std::filesystem::temp_directory_path() / ("trevane-loc-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "assets");
        setenv("TREVANE_DATA_DIR", (root / "data").c_str(), 1);
        app = std::make_unique<Engine::App>();
        shippedAssets = Engine::Resources::DefaultRoot();
        Engine::Resources::SetRoot((root / "assets").string());
        Olvesk::GameKit::SaveLoad::Init();      // the start-up hook: the save folder and its defaults
        Olvesk::GameKit::Settings::LangCode();  // take the stored record over first
    }
    void TearDown() override {
        app.reset();  // and with it every static of the game
        std::filesystem::remove_all(root);
    }

    void WriteTable(const std::string& text) {
        std::ofstream(root / "assets" / "languages.csv", std::ios::binary) << text;
    }
    // Writes the table and runs the start-up hook on it.
    void Load(const std::string& text) {
        WriteTable(text);
        Olvesk::GameKit::LanguageManager::Init();
    }
    static void Language(const std::string& code) { Olvesk::GameKit::Settings::SetLangCode(code); }
    static std::string Get(const std::string& id) { return Olvesk::GameKit::LanguageManager::GetString(id); }

    std::filesystem::path root;
    std::string shippedAssets;  // the game's own assets folder
    std::unique_ptr<Engine::App> app;
};

}  // namespace LocalizationTesting
