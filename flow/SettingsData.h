#pragma once
// SettingsData: the saved settings record (sound, vibration, language code) that Settings
// writes on every change and SaveLoad keeps on disk. In the file it is the class
// "Olvesk.GameKit.Settings+SettingsData"; Settings::SettingsData names it in code.

#include <string>

#include "flow/ISaveable.h"
#include "flow/NrbfRecord.h"

namespace Olvesk::GameKit {

class SettingsData final : public ISaveable {
public:
    static constexpr int globalVersion = 1;

    bool Sounds = true;
    bool Vibration = true;
    std::string LangCode = "en";

    SettingsData() = default;
    SettingsData(bool sounds, bool vibration, std::string langCode);

    int GlobalVersion() const override { return globalVersion; }
    int Version() const override { return version_; }
    void SetVersion(int version) { version_ = version; }
    void Clone(const ISaveable& clone) override;

    // The file side; a null language code reads as the default "en".
    static const NrbfSchema& Schema();
    NrbfRecord ToRecord() const;
    static SettingsData FromRecord(const NrbfRecord& record);

private:
    int version_ = globalVersion;
};

}  // namespace Olvesk::GameKit
