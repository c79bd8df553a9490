#pragma once
// The look-ups of the room's participant table that the output tables make: the table answers them itself (by id and
// by GUID through its hashes), and the tables ask through this without taking in the room's folder.

#include <QString>

class ParticipantLookup {
public:
    // -1 when nobody holds it.
    virtual int rowOfUser(int userId) const = 0;
    virtual bool holdsUser(int userId) const = 0;
    // The one row holding this GUID, -1 when none or several do.
    virtual int rowOfGuid(const QString &guid) const = 0;
    // The name shown for the user, empty when not listed.
    virtual QString nameOf(int userId) const = 0;

protected:
    ~ParticipantLookup() = default;
};
