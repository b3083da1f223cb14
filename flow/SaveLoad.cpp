/*
 * Holds the two records in memory and does the file work beneath the Load and Save templates. Init
 * fills the records from disk, and later saves go straight to the files without updating them, so
 * ProgressData() and SettingsData() keep showing what Init left there. Failures end in a log line
 * and a false or empty result.
 */
#include "flow/SaveLoad.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace Olvesk::GameKit {
namespace {

// Far above any real record (a few hundred bytes); a bigger file is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

}  // namespace

// A function-local static is built on the first call, so the records exist however early another
// static asks for them.
SaveLoad::State& SaveLoad::Records() {
    static State state;
    return state;
}

const GameKit::ProgressData& SaveLoad::ProgressData() { return Records().progress; }
const GameKit::SettingsData& SaveLoad::SettingsData() { return Records().settings; }

std::string SaveLoad::DirPath() { return Engine::Paths::PersistentDataPath() + "/save"; }
std::string SaveLoad::ProgressPath() { return DirPath() + "/progress.dat"; }
std::string SaveLoad::SettingsPath() { return DirPath() + "/settings.dat"; }

void SaveLoad::Init() {
    const std::string dir = DirPath();
    if (!Engine::Files::IsDirectory(dir) && !Engine::Files::CreateDirectories(dir)) {
        // Nothing can be kept this run; the defaults stay in memory and the game runs on.
        Engine::Log::Error("Could not create the save folder " + dir + "; progress and settings are not kept");
        return;
    }
    State& records = Records();
    // A failed Load leaves the record untouched, so Save writes the values it already held, at
    // start-up the defaults. This also replaces a file that Load has just deleted.
    if (!Load(records.progress, ProgressPath())) Save(records.progress, ProgressPath());
    if (!Load(records.settings, SettingsPath())) Save(records.settings, SettingsPath());
}

void SaveLoad::SaveProgress(const GameKit::ProgressData& data) { Save(data, ProgressPath()); }
void SaveLoad::SaveSettings(const GameKit::SettingsData& data) { Save(data, SettingsPath()); }

// Assigns into the same static object, so references handed out earlier stay valid and now show
// the defaults.
void SaveLoad::ResetState() { Records() = State{}; }

std::optional<std::vector<std::uint8_t>> SaveLoad::ReadFile(const std::string& path) {
    // A missing file is the normal first run, so it returns before anything is reported or
    // deleted.
    if (!Engine::Files::Exists(path)) return std::nullopt;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::optional<std::vector<std::uint8_t>> bytes;
    // The size is checked before the read so that a huge file never reaches memory; exactly 65536
    // bytes still passes. A failed size query, an oversized file and a failed read all leave bytes
    // empty and share the handling below.
    if (!error && size <= kMaxFileBytes) bytes = Engine::Files::ReadAll(path);
    if (!bytes) {
        ReportDamaged(path, "it cannot be read");
        Discard(path);
    }
    return bytes;
}

bool SaveLoad::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (Engine::Files::WriteAtomic(path, bytes)) return true;
    Engine::Log::Error("Could not save " + path + "; the previous file is kept");
    return false;
}

void SaveLoad::Discard(const std::string& path) { Engine::Files::Delete(path); }

void SaveLoad::ReportDamaged(const std::string& path, const std::string& why) {
    Engine::Log::Error("Save file " + path + " is not a valid record (" + why + "); the defaults replace it");
}

}  // namespace Olvesk::GameKit
