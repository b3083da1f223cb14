#pragma once
// SaveLoad: the save store. Two records live in two files under DirPath(): the progress
// (GameController) and the settings (Settings). Init, a start-up hook that runs before the
// first scene and before anything reads the records, loads both files into the in-memory
// records or writes the defaults where a file is missing, of another format version, or not
// a readable record at all (damaged, truncated, another class).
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
    // of another version or one that is not a record is deleted and also gives false.
    template <SaveRecord T>
    static bool Load(T& t, const std::string& path);
    // Writes a copy of t (its version and data) to path. False after a failed write.
    template <SaveRecord T>
    static bool Save(const T& t, const std::string& path);

    static void SaveProgress(const GameKit::ProgressData& data);
    static void SaveSettings(const GameKit::SettingsData& data);

    // Back to the defaults in memory (files are untouched).
    static void ResetState();

private:
    // The file's bytes; nullopt when there is none, or (reported and deleted) when it cannot
    // be read or is far larger than any record.
    static std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path);
    static bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static void Discard(const std::string& path);
    static void ReportDamaged(const std::string& path, const std::string& why);

    struct State {
        GameKit::ProgressData progress;
        GameKit::SettingsData settings;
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
    if (T().GlobalVersion() != loaded.Version()) {
        Discard(path);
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
