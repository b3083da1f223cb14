/*
 * Moves the settings between the live object, another saveable and the four-value record of the
 * save file; ToRecord and FromRecord must keep the same order: version, sounds, vibration,
 * language code.
 */
#include "flow/SettingsData.h"

#include <utility>

#include "flow/SaveSchemas.h"

namespace Olvesk::GameKit {

SettingsData::SettingsData(bool sounds, bool vibration, std::string langCode)
    : Sounds(sounds), Vibration(vibration), LangCode(std::move(langCode)) {}

void SettingsData::Clone(const ISaveable& clone) {
    version_ = clone.Version();
    // The version is taken from any ISaveable, the settings only from another SettingsData; for a
    // different type they keep their current values.
    if (const auto* same = dynamic_cast<const SettingsData*>(&clone)) {
        Sounds = same->Sounds;
        Vibration = same->Vibration;
        LangCode = same->LangCode;
    }
}

const NrbfSchema& SettingsData::Schema() { return SaveSchemas::Settings(); }

NrbfRecord SettingsData::ToRecord() const {
    NrbfRecord record;
    record.values = {NrbfValue::Int32(version_), NrbfValue::Boolean(Sounds), NrbfValue::Boolean(Vibration),
                     NrbfValue::String(LangCode)};
    return record;
}

SettingsData SettingsData::FromRecord(const NrbfRecord& record) {
    SettingsData data;
    // at() throws on a record with too few values.
    data.version_ = record.values.at(0).number;
    data.Sounds = record.values.at(1).flag;
    data.Vibration = record.values.at(2).flag;
    const NrbfValue& lang = record.values.at(3);
    if (!lang.isNull) data.LangCode = lang.text;
    return data;
}

}  // namespace Olvesk::GameKit
