#include "Util/KRCSIPLineRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {
void Length(std::ostream &os, const char *label, const Pmx::CStringT<char> &value) {
    if (!value.IsEmpty()) os << label << TextLengthNote(value);
}
} // namespace

std::ostream &operator<<(std::ostream &os, const KRCSIPLineCallInfo &r) {
    static const char *const kStates[] = {", status = Idle", ", status = Incoming", ", status = Hold",
                                          ", status = Active"};
    os << "lineCallID = " << TextLengthNote(r.lineCallID);
    Length(os, ", lineID = ", r.lineID);
    Length(os, ", userID = ", r.userID);
    Length(os, ", peerName = ", r.peerName);
    Length(os, ", peerNumber = ", r.peerNumber);
    if (r.peerAttestLevel) os << ", peerAttestLevel = " << r.peerAttestLevel.Get();
    Length(os, ", ownerName = ", r.ownerName);
    Length(os, ", ownerNumber = ", r.ownerNumber);
    if (r.status >= 0 && r.status < 4) os << kStates[r.status];
    if (r.elapsedCallTime) os << ", elapsedCallTime = " << r.elapsedCallTime.Get();
    os << ", isBelongToMe = " << DumpBoolWord(r.isBelongToMe);
    Length(os, ", relatedLocalCallID = ", r.relatedLocalCallID);
    return os << ", isLocked = " << DumpBoolWord(r.isLocked);
}

std::ostream &operator<<(std::ostream &os, const KRCSIPLineCallerID &r) {
    switch (r.type) {
    case 0:
        os << "type = Unknown";
        break;
    case 1:
        os << "type = Direct Number";
        break;
    case 2:
        os << "type = Main Company Number";
        break;
    case 4:
        os << "type = Hide";
        break;
    default:
        break;
    }
    Length(os, ", lineID = ", r.lineID);
    Length(os, ", name = ", r.name);
    Length(os, ", number = ", r.number);
    Length(os, ", formatedNumber = ", r.formattedNumber);
    return os << ", flags = " << r.flags << ", isSelected = " << DumpBoolWord(r.isSelected);
}

std::ostream &operator<<(std::ostream &os, const KRCSIPLine &r) {
    os << "lineID = " << TextLengthNote(r.lineID);
    Length(os, ", userID = ", r.userID);
    return os << ", permission = " << r.permission;
}

std::ostream &operator<<(std::ostream &os, const KRCSIPLineUser &r) {
    os << "userID = " << TextLengthNote(r.userID);
    Length(os, ", userName = ", r.userName);
    Length(os, ", extension = ", r.extension);
    for (const auto &line : r.lines)
        os << ", line = [" << line << "]";
    return os << ", extensionLevel = " << r.extensionLevel;
}

} // namespace KRC
