#pragma once
// The two save records as they appear in their files: class names under which the game's
// records were always written, member names, types and order. Kept apart from the record
// classes so the file reader can be built and fuzzed on its own.

#include "flow/NrbfRecord.h"

namespace Olvesk::GameKit {

class SaveSchemas {
public:
    static constexpr std::string_view LibraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    // Version, Level, Coins, PurchasedItems.
    static const NrbfSchema& Progress();
    // Version, Sounds, Vibration, LangCode.
    static const NrbfSchema& Settings();
};

}  // namespace Olvesk::GameKit
