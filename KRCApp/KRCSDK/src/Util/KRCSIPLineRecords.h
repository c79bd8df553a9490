#pragma once
// Shared-line records of the cloud phone system: calls on shared lines, selectable caller ids,
// lines and line users.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCContactRecords.h"

namespace KRC {

// A call on a shared line. status: 0 idle, 1 incoming, 2 hold, 3 active.
struct KRCSIPLineCallInfo {
    Pmx::CStringT<char> lineCallID;
    Pmx::CStringT<char> lineID;
    Pmx::CStringT<char> userID; // user owning the line
    Pmx::CStringT<char> peerName;
    Pmx::CStringT<char> peerNumber;
    Pmx::OptionalField<int32_t> peerAttestLevel; // a KRCSIPCallAttestLevel
    Pmx::CStringT<char> ownerName;
    Pmx::CStringT<char> ownerNumber;
    int32_t status = 0;
    Pmx::OptionalField<int64_t> elapsedCallTime;
    int32_t isBelongToMe = 0;
    Pmx::CStringT<char> relatedLocalCallID;
    int32_t isLocked = 0; // locked against pick-up
};

// An identity the room may present when calling out. type: 0 unknown, 1 direct number, 2 main
// company number, 4 hide.
struct KRCSIPLineCallerID {
    int32_t type = 0;
    Pmx::CStringT<char> lineID;
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> number;
    Pmx::CStringT<char> formattedNumber;
    int64_t flags = 0;
    int32_t isSelected = 0;
};

// One line of a line user.
struct KRCSIPLine {
    Pmx::CStringT<char> lineID;
    Pmx::CStringT<char> userID;
    int64_t permission = 0; // the room's permission bits on the line
};

// A user whose lines the room shares.
struct KRCSIPLineUser {
    Pmx::CStringT<char> userID;
    Pmx::CStringT<char> userName;
    Pmx::CStringT<char> extension;
    std::vector<KRCSIPLine> lines;
    Pmx::OptionalField<KRCContact> contact;
    int32_t extensionLevel = 0;
};

std::ostream &operator<<(std::ostream &os, const KRCSIPLineCallInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCSIPLineCallerID &r);
std::ostream &operator<<(std::ostream &os, const KRCSIPLine &r);
std::ostream &operator<<(std::ostream &os, const KRCSIPLineUser &r);

} // namespace KRC
