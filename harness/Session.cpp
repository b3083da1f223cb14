/*
 * Sets up a private run of the game, starts it and drives it frame by frame. The constructor
 * prepares the data folder, log capture, app and subsystems; a Build* call then registers the
 * start-up hooks and runs them, with or without a first scene. Saved progress reaches the game
 * through a file, so it has to be written before that. Afterwards StepFrames advances by the
 * configured frame step, and pointer calls queue events for the next one.
 */
#include "harness/Session.h"

#include <stdlib.h>

#include "content/ContentInstall.h"
#include "content/ScenesBuildList.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/Input.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Startup.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSubsystem.h"
#include "flow/FlowStartup.h"
#include "flow/ProgressData.h"
#include "flow/SaveLoad.h"
#include "harness/Pointer.h"
#include "kit/DataBase.h"
#include "kit/LanguageManager.h"
#include "screens/GameUI.h"
#include "screens/Joy.h"

namespace Trevane::Harness {

using Trevane::Content::ScenesBuildList;

// The data folder variable is set before the app and its subsystems are created, so code that
// reads it from then on gets the temporary folder.
Session::Session(SessionConfig config) : config_(config) {
    std::string pattern = (std::filesystem::temp_directory_path() / "trevane-harness-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dataDir_ = pattern;
    ::setenv("TREVANE_DATA_DIR", dataDir_.c_str(), 1);
    log_ = std::make_unique<Engine::Log::Capture>(config_.echoLog);
    app_ = std::make_unique<Engine::App>(
        Engine::AppConfig{.headless = config_.window == nullptr, .width = config_.width, .height = config_.height});
    Engine::Input::SetScreenSize(config_.width, config_.height);
    Engine::AudioSubsystem::Install(true);
    Engine::RenderSubsystem::Install(config_.window);
    Engine::Random::InitState(config_.seed);
}

// The app goes first, while the log capture and the data folder still exist, and the folder is
// deleted last. The error code keeps a failed delete from throwing here; an empty path, left when
// mkdtemp fails, is skipped.
Session::~Session() {
    app_.reset();  // and with it every static of the game
    log_.reset();
    ::unsetenv("TREVANE_DATA_DIR");
    std::error_code ignored;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

void Session::SaveProgress(int level, int coins, std::initializer_list<int> bought) {
    // Only the file: the store itself stays untouched until the start sequence reads it.
    std::filesystem::create_directories(Olvesk::GameKit::SaveLoad::DirPath());
    Olvesk::GameKit::ProgressData progress;
    progress.Level = level;
    progress.Coins = coins;
    for (int slot : bought)
        if (slot >= 0 && slot < static_cast<int>(Olvesk::GameKit::ProgressData::SlotCount))
            progress.PurchasedItems[static_cast<std::size_t>(slot)] = true;
    Olvesk::GameKit::SaveLoad::SaveProgress(progress);
}

namespace {
void RegisterHooks() {
    Olvesk::GameKit::FlowStartup::Register();
    Engine::Startup::AfterCodeLoaded().Add(&Olvesk::GameKit::DataBase::Init);
    Engine::Startup::AfterFirstScene().Add(&Olvesk::GameKit::LanguageManager::Init);
    Trevane::Content::Install();
}
}  // namespace

void Session::Start(int firstScene) {
    RegisterHooks();
    Engine::Startup::RunAll(firstScene);
}

void Session::BuildStart() { Start(ScenesBuildList::kStart); }
void Session::BuildMenu() { Start(ScenesBuildList::kMenu); }

// The save is written first because the start sequence reads it. Seeding right before Start
// replaces the state set from config_.seed, so random numbers drawn earlier cannot shift the
// layout.
void Session::BuildLevel(int levelIndex, std::uint32_t seed) {
    SaveProgress(levelIndex, 0);
    Engine::Random::InitState(seed);
    Start(ScenesBuildList::kLevel);
}

void Session::BuildBare() {
    RegisterHooks();
    Engine::Startup::AfterCodeLoaded().Run();
    Engine::Startup::BeforeFirstScene().Run();
    Engine::Startup::AfterFirstScene().Run();
}

void Session::StepFrames(int frames) { app_->Run(frames, config_.frameStep); }

// The condition is tested before each step and once more after the last: a budget of 3 allows
// three steps and up to four tests, and a budget of 0 still tests once.
bool Session::StepUntil(const std::function<bool()>& cond, int budget) {
    for (int i = 0; i < budget; ++i) {
        if (cond()) return true;
        StepFrames(1);
    }
    return cond();
}

void Session::Tap(Engine::Vector2 point) { Harness::Tap(point); }

bool Session::Tap(const char* name) {
    const Engine::GameObject* element = Engine::GameObject::Find(name);
    if (element == nullptr) return false;
    Harness::Tap(Harness::Centre(*element));
    StepFrames(1);
    return true;
}

void Session::Press(Engine::Vector2 point) { PointerDown(point); }
void Session::Drag(Engine::Vector2 point) { PointerMove(point); }
void Session::Release(Engine::Vector2 point) { PointerUp(point); }

// The first call puts the finger down at the centre and then moves it; later calls queue a move
// alone until ReleaseStick. With the centre at (200, 150) and an offset of (0, 60), the finger
// ends at (200, 210), which stickAt_ keeps for the release.
bool Session::HoldStick(Engine::Vector2 offset) {
    const Trevane::GameUI* ui = Trevane::GameUI::Instance();
    const Olvesk::GameKit::Joy* joy = ui ? ui->Joy() : nullptr;
    if (joy == nullptr || !joy->GetGameObject().ActiveInHierarchy()) return false;
    const Engine::Vector2 centre = Harness::Centre(joy->GetGameObject());
    if (!stickHeld_) PointerDown(centre);
    stickHeld_ = true;
    stickAt_ = centre + offset;
    PointerMove(stickAt_);
    return true;
}

// Lifts the finger where it was last moved to; with no finger held, nothing is queued.
void Session::ReleaseStick() {
    if (stickHeld_) PointerUp(stickAt_);
    stickHeld_ = false;
}

Engine::Vector2 Session::Centre(const Engine::GameObject& element) { return Harness::Centre(element); }

Engine::Vector2 Session::Centre(const char* name) {
    const Engine::GameObject* element = Engine::GameObject::Find(name);
    return element ? Harness::Centre(*element) : Engine::Vector2{-1.0f, -1.0f};
}

int Session::ActiveScene() { return Engine::SceneManager::GetActiveScene().buildIndex; }

std::size_t Session::LiveObjects() {
    const Engine::ObjectTable* table = Engine::ObjectTable::Current();
    return table ? table->LiveCount() : 0;
}

std::string Session::ErrorLines() const {
    std::string out;
    for (const Engine::LogLine& line : log_->Lines())
        if (line.level == Engine::LogLevel::Error) out += line.text + "\n";
    return out;
}

}  // namespace Trevane::Harness
