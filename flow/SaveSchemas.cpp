/*
 * Defines both record layouts as constant member tables and wraps each in a schema that is built
 * on the first call and shared afterwards.
 */
#include "flow/SaveSchemas.h"

#include <array>

namespace Olvesk::GameKit {
namespace {

// ProgressData reads its values by these positions, so Version must stay at 0 and the array at 3.
constexpr std::array<NrbfMemberSpec, 4> kProgressMembers{{
    {"Version", NrbfMemberKind::Int32},
    {"Level", NrbfMemberKind::Int32},
    {"Coins", NrbfMemberKind::Int32},
    {"PurchasedItems", NrbfMemberKind::BooleanArray},
}};

constexpr std::array<NrbfMemberSpec, 4> kSettingsMembers{{
    {"Version", NrbfMemberKind::Int32},
    {"Sounds", NrbfMemberKind::Boolean},
    {"Vibration", NrbfMemberKind::Boolean},
    {"LangCode", NrbfMemberKind::String},
}};

}  // namespace

const NrbfSchema& SaveSchemas::Progress() {
    // The schema holds views and a span, not copies, so the table and the names it points to need
    // static storage.
    static const NrbfSchema schema{LibraryName, "Olvesk.GameKit.GameController+ProgressData", kProgressMembers};
    return schema;
}

const NrbfSchema& SaveSchemas::Settings() {
    static const NrbfSchema schema{LibraryName, "Olvesk.GameKit.Settings+SettingsData", kSettingsMembers};
    return schema;
}

}  // namespace Olvesk::GameKit
