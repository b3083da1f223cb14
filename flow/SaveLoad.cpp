/*
 * Keeps both save records in memory and decides what happens to a file that cannot be loaded as it
 * stands: deleted, moved aside or left in place. The Load template takes its bytes from ReadFile
 * and hands a rejected record to ReportDamaged and Discard, or to OtherVersion; Save ends in
 * WriteFile. The two directions share the list of held paths: Hold adds to it, and WriteFile
 * refuses those paths until ResetStatics empties it. Init makes sure of the folder before it loads
 * or writes.
 */
#include "flow/SaveLoad.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace Olvesk::GameKit {
namespace {

// Far above any real record (a few hundred bytes); a bigger file is not read into memory.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// lstat looks at the entry itself, so a link that leads nowhere still counts as a taken name; a
// rename onto it would replace it.
bool EntryExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Renames path to the first free name of path + suffix, path + suffix + ".2", ...; the new
// name, or "" when nothing could be moved.
std::string MoveAside(const std::string& path, const std::string& suffix) {
    // For settings.dat and ".dir" the names tried are settings.dat.dir, settings.dat.dir.2 and so
    // on up to settings.dat.dir.100; if all are taken the result is empty.
    for (int n = 1; n <= 100; ++n) {
        std::string aside = path + suffix;
        if (n > 1) {
            aside += '.';
            aside += std::to_string(n);
        }
        if (EntryExists(aside)) continue;
        // Only the first free name is tried: a rename that fails there ends the search with an
        // empty string.
        return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
    }
    return {};
}

std::string ErrorText(int error) { return error ? std::strerror(error) : "unknown error"; }

}  // namespace

SaveLoad::State& SaveLoad::Records() {
    static State state;
    static const bool owned = Engine::Statics::Register(&SaveLoad::ResetStatics);
    (void)owned;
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
    // A failed Load leaves the record at its defaults, and Save then writes them out. For a held
    // path the same Save does nothing, since WriteFile turns it down.
    if (!Load(records.progress, ProgressPath())) Save(records.progress, ProgressPath());
    if (!Load(records.settings, SettingsPath())) Save(records.settings, SettingsPath());
}

void SaveLoad::SaveProgress(const GameKit::ProgressData& data) { Save(data, ProgressPath()); }
void SaveLoad::SaveSettings(const GameKit::SettingsData& data) { Save(data, SettingsPath()); }

// The state is assigned in place, so references handed out earlier by ProgressData() and
// SettingsData() stay valid and show the defaults.
void SaveLoad::ResetStatics() { Records() = State{}; }

std::optional<std::vector<std::uint8_t>> SaveLoad::ReadFile(const std::string& path) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) {
        // No entry at all is the normal first run and goes unreported; another error may hide an
        // existing file, so the path is held.
        if (errno != ENOENT) Hold(path, ErrorText(errno));
        return std::nullopt;
    }
    if (S_ISLNK(entry.st_mode)) {
        // A link to nothing or a loop holds no record; the save replaces the link itself.
        struct stat target {};
        // stat follows the link where lstat did not, so a failure here concerns the target.
        if (::stat(path.c_str(), &target) != 0) {
            if (errno != ENOENT && errno != ELOOP) {
                Hold(path, ErrorText(errno));
                return std::nullopt;
            }
            const char* what = errno == ELOOP ? "a link loop" : "a link to nothing";
            Engine::Log::Error("Save file " + path + " is " + what + "; the defaults replace it");
            return std::nullopt;
        }
        // From here on the target's type counts. A link to a folder is therefore handled as a
        // folder, and the rename below moves the link, not the folder behind it.
        entry = target;
    }
    if (S_ISDIR(entry.st_mode)) {
        const std::string aside = MoveAside(path, ".dir");
        if (aside.empty())
            Hold(path, "a folder stands in its place and cannot be moved aside");
        else
            Engine::Log::Error("Save file " + path + " is a folder; moved aside to " + aside +
                               ", the defaults replace it");
        return std::nullopt;
    }
    Engine::Files::ReadResult read = Engine::Files::Read(path, kMaxFileBytes);
    switch (read.status) {
        case Engine::Files::ReadStatus::Ok: return std::move(read.bytes);
        case Engine::Files::ReadStatus::Missing: return std::nullopt;  // gone since the look above
        // Too large counts as damaged: the file is deleted without being parsed, and the message
        // gives the limit as 64 KiB.
        case Engine::Files::ReadStatus::TooLarge:
            ReportDamaged(path, "larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB");
            Discard(path);
            return std::nullopt;
        case Engine::Files::ReadStatus::NotAFile: Hold(path, "it is not a regular file"); return std::nullopt;
        // Leaves the switch for the Hold below, the one outcome that reports the read's own error
        // code.
        case Engine::Files::ReadStatus::Failed: break;
    }
    Hold(path, ErrorText(read.error));
    return std::nullopt;
}

void SaveLoad::Hold(const std::string& path, const std::string& why) {
    Engine::Log::Error("Save file " + path + " cannot be read (" + why +
                       "); it is kept as it is, this run uses the defaults and saves nothing over it");
    std::vector<std::string>& held = Records().held;
    // Each call logs, but a path enters the list once.
    if (std::find(held.begin(), held.end(), path) == held.end()) held.push_back(path);
}

// Load calls this only when the versions differ. With progress at version 2, a file of version 1
// is deleted and one of version 3 becomes progress.dat.v3.
void SaveLoad::OtherVersion(const std::string& path, int version, int current) {
    const std::string prefix = "Save file " + path + " holds version " + std::to_string(version) + ", ";
    if (version < current) {
        Engine::Log::Error(prefix + "older than this game's " + std::to_string(current) + "; the defaults replace it");
        Discard(path);
        return;
    }
    // A newer game wrote it: never delete it, a later update may read it again.
    const std::string aside = MoveAside(path, ".v" + std::to_string(version));
    // Without the hold, the defaults saved next would overwrite the newer file.
    if (aside.empty()) {
        Hold(path, "version " + std::to_string(version) + " is newer than this game's and it cannot be moved aside");
        return;
    }
    Engine::Log::Error(prefix + "newer than this game's " + std::to_string(current) + "; moved aside to " + aside +
                       ", the defaults replace it");
}

bool SaveLoad::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::vector<std::string>& held = Records().held;
    // Paths are compared as text, so a hold works only while ProgressPath() and SettingsPath()
    // keep giving the same strings.
    if (std::find(held.begin(), held.end(), path) != held.end()) return false;  // reported when held
    if (Engine::Files::WriteAtomic(path, bytes)) return true;
    Engine::Log::Error("Could not save " + path + "; the previous file is kept");
    return false;
}

void SaveLoad::Discard(const std::string& path) { Engine::Files::Delete(path); }

void SaveLoad::ReportDamaged(const std::string& path, const std::string& why) {
    Engine::Log::Error("Save file " + path + " is not a valid record (" + why + "); the defaults replace it");
}

}  // namespace Olvesk::GameKit
