#pragma once
// ISaveable: what every saved record offers the save store. A record carries the format
// version it was made with; the store compares it with the class's current version and
// discards a file of any other version.

namespace Olvesk::GameKit {

class ISaveable {
public:
    virtual ~ISaveable() = default;

    // The current format version of the record's class.
    virtual int GlobalVersion() const = 0;
    // The format version stamped in this record.
    virtual int Version() const = 0;
    // Takes clone's version; copies the data members only when clone is of the same class.
    virtual void Clone(const ISaveable& clone) = 0;

protected:
    ISaveable() = default;
    ISaveable(const ISaveable&) = default;
    ISaveable& operator=(const ISaveable&) = default;
};

}  // namespace Olvesk::GameKit
