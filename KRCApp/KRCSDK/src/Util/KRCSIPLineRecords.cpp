/*
 * Writes shared-line calls, caller IDs, lines and line users as labelled text. A line user's dump
 * contains the dumps of its lines, and the other records stand alone. Separators are part of the
 * labels, so a field that is skipped takes its comma with it.
 */
#include "Util/KRCSIPLineRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, const KRCSIPLineCallInfo &r) {
    static const char *const kStates[] = {", status = Idle", ", status = Incoming", ", status = Hold",
                                          ", status = Active"};
    // Written first and without a leading comma, even when empty, so that the labels after it can
    // all start with one.
    os << "lineCallID = " << TextLengthNote(r.lineCallID);
    DumpTextLength(os, ", lineID = ", r.lineID);
    DumpTextLength(os, ", userID = ", r.userID);
    DumpTextLength(os, ", peerName = ", r.peerName);
    DumpTextLength(os, ", peerNumber = ", r.peerNumber);
    if (r.peerAttestLevel) os << ", peerAttestLevel = " << r.peerAttestLevel.Get();
    DumpTextLength(os, ", ownerName = ", r.ownerName);
    DumpTextLength(os, ", ownerNumber = ", r.ownerNumber);
    // Guards the table against codes outside 0 to 3. Status 2 gives ", status = Hold"; 4 or -1
    // leaves the whole field out.
    if (r.status >= 0 && r.status < 4) os << kStates[r.status];
    if (r.elapsedCallTime) os << ", elapsedCallTime = " << r.elapsedCallTime.Get();
    os << ", isBelongToMe = " << DumpBoolWord(r.isBelongToMe);
    DumpTextLength(os, ", relatedLocalCallID = ", r.relatedLocalCallID);
    return os << ", isLocked = " << DumpBoolWord(r.isLocked);
}

std::ostream &operator<<(std::ostream &os, const KRCSIPLineCallerID &r) {
    // The codes are not contiguous: 3 has no case and, like other unlisted codes, writes no type.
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
    DumpTextLength(os, ", lineID = ", r.lineID);
    DumpTextLength(os, ", name = ", r.name);
    DumpTextLength(os, ", number = ", r.number);
    DumpTextLength(os, ", formatedNumber = ", r.formattedNumber);
    return os << ", flags = " << r.flags << ", isSelected = " << DumpBoolWord(r.isSelected);
}

std::ostream &operator<<(std::ostream &os, const KRCSIPLine &r) {
    os << "lineID = " << TextLengthNote(r.lineID);
    DumpTextLength(os, ", userID = ", r.userID);
    return os << ", permission = " << r.permission;
}

std::ostream &operator<<(std::ostream &os, const KRCSIPLineUser &r) {
    os << "userID = " << TextLengthNote(r.userID);
    DumpTextLength(os, ", userName = ", r.userName);
    DumpTextLength(os, ", extension = ", r.extension);
    // Lines are listed one after another with a label each and no count; a user without lines
    // shows none. The user's contact is not part of the dump.
    for (const auto &line : r.lines)
        os << ", line = [" << line << "]";
    return os << ", extensionLevel = " << r.extensionLevel;
}

} // namespace KRC
