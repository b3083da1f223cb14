#pragma once
// SaveLoad: the save store. Two records live in two files under DirPath(): the progress
// (GameController) and the settings (Settings). Init, a start-up hook that runs before the
// first scene and before anything reads the records, loads both files into the in-memory
// records or writes the defaults where a file is missing, of another format version, or not
// a readable record at all (damaged, truncated, another class).
//
// Only a file whose bytes were read and rejected is replaced. A file that exists but cannot
// be opened or read is kept as it is: the run goes on with the defaults in memory and saves
// nothing over it. A file of a newer version is moved aside (progress.dat.v3) and a folder
// in the file's place is moved aside once (settings.dat.dir). Each of these says so in one
// line.
//
// Every save writes the whole record to a temporary file in the same folder and renames it
// over the old one, so a crash mid-write keeps the previous save. A failed save writes one
// error line and changes nothing in memory; the game runs on.
//
// DirPath is the persistent data folder (TREVANE_DATA_DIR when set) + "/save", computed on
// every use. Main thread only.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "flow/ProgressData.h"
#include "flow/SettingsData.h"

namespace Olvesk::GameKit {

// A record class the store can keep: ISaveable with its file side (see ProgressData).
template <class T>
concept SaveRecord = std::is_base_of_v<ISaveable, T> && std::is_default_constructible_v<T> &&
    requires(const T& t, const NrbfRecord& r) {
    { T::Schema() } -> std::same_as<const NrbfSchema&>;
    { t.ToRecord() } -> std::same_as<NrbfRecord>;
    { T::FromRecord(r) } -> std::same_as<T>;
};

class SaveLoad {
public:
    static void Init();

    // The records loaded by Init (defaults until then). Read once each: by GameController and
    // by Settings at their start.
    static const GameKit::ProgressData& ProgressData();
    static const GameKit::SettingsData& SettingsData();

    static std::string DirPath();
    static std::string ProgressPath();
    static std::string SettingsPath();

    // Reads the record at path into t. False, with t unchanged, when there is no file; a file
    // of an older version or one that is not a record is deleted, one of a newer version is
    // moved aside, one that cannot be read is kept and held (no save writes over it this
    // run); each of these also gives false.
    template <SaveRecord T>
    static bool Load(T& t, const std::string& path);
    // Writes a copy of t (its version and data) to path. False after a failed write, or
    // (silently) when path holds a file this run could not read.
    template <SaveRecord T>
    static bool Save(const T& t, const std::string& path);

    static void SaveProgress(const GameKit::ProgressData& data);
    static void SaveSettings(const GameKit::SettingsData& data);

    // Back to the defaults in memory, nothing held (files are untouched).
    static void ResetStatics();

private:
    // The file's bytes; nullopt when there is none or it cannot be used (each case but a
    // plain missing file reported in one line, and handled as the class comment says).
    static std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path);
    static bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static void Discard(const std::string& path);
    static void ReportDamaged(const std::string& path, const std::string& why);
    static void OtherVersion(const std::string& path, int version, int current);
    static void Hold(const std::string& path, const std::string& why);

    struct State {
        GameKit::ProgressData progress;
        GameKit::SettingsData settings;
        std::vector<std::string> held;  // files kept unread this run; never written over
    };
    static State& Records();
};

}  // namespace Olvesk::GameKit

#include "flow/NrbfReader.h"
#include "flow/NrbfWriter.h"

namespace Olvesk::GameKit {

template <SaveRecord T>
bool SaveLoad::Load(T& t, const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFile(path);
    if (!bytes) return false;
    std::string why;
    const std::optional<NrbfRecord> record = NrbfReader::Read(*bytes, T::Schema(), &why);
    if (!record) {
        ReportDamaged(path, why);
        Discard(path);
        return false;
    }
    const T loaded = T::FromRecord(*record);
    if (const int current = T().GlobalVersion(); current != loaded.Version()) {
        OtherVersion(path, loaded.Version(), current);
        return false;
    }
    t.Clone(loaded);
    return true;
}

template <SaveRecord T>
bool SaveLoad::Save(const T& t, const std::string& path) {
    T copy;
    copy.Clone(t);
    return WriteFile(path, NrbfWriter::Write(T::Schema(), copy.ToRecord()));
}

}  // namespace Olvesk::GameKit
