#pragma once
// IEntry: something a catalogue may take in. An entry whose Count() is false stays out of
// every catalogue (a template kept in the folder but switched off by its designer).

namespace Olvesk::GameKit {

class IEntry {
public:
    virtual ~IEntry() = default;
    virtual bool Count() const = 0;

protected:
    IEntry() = default;
    IEntry(const IEntry&) = default;
    IEntry& operator=(const IEntry&) = default;
};

}  // namespace Olvesk::GameKit
