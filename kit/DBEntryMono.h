#pragma once
// DBEntryMono: base of components that a catalogue loads from templates (Effect is one).
// `count` is set per template by its designer; true unless switched off.

#include "engine/core/Behaviour.h"
#include "kit/IEntry.h"

namespace Olvesk::GameKit {

class DBEntryMono : public Engine::Behaviour, public IEntry {
public:
    bool Count() const override { return count; }

    bool count = true;

protected:
    DBEntryMono() = default;
    DBEntryMono(const DBEntryMono&) = default;
};

}  // namespace Olvesk::GameKit
