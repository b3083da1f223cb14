#pragma once
// DBEntryScriptable: base of data assets (plain records, not scene components) that a
// catalogue loads from a resource folder; see ScriptableAssets for how content registers them.
// `count` is true unless a designer switches the asset off.

#include "kit/IEntry.h"

namespace Olvesk::GameKit {

class DBEntryScriptable : public IEntry {
public:
    DBEntryScriptable() = default;
    DBEntryScriptable(const DBEntryScriptable&) = default;
    DBEntryScriptable& operator=(const DBEntryScriptable&) = default;

    bool Count() const override { return count; }

    bool count = true;
};

}  // namespace Olvesk::GameKit
