/*
 * Dumps the SIP service, its calls and their nested parts as text, and names the spam and
 * attestation codes. Records whose first field may be missing are built in a PieceWriter, which
 * places the commas, and are then sent to the stream as one string. The others write directly and
 * keep the separators in their labels. The call record ties most of this together, embedding the
 * member, conference, redirect and emergency dumps.
 */
#include "Util/KRCSIPRecords.h"

#include <sstream>

#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {
// Collects the pieces of a dump, writing ", " before every piece but the first.
class PieceWriter {
public:
    // Writes the separator at once and then hands out the stream, so call it only when a piece
    // really follows; otherwise a stray comma remains. The reference points into this object and
    // must not outlive it.
    std::ostream &Next() {
        if (m_any) m_text << ", ";
        m_any = true;
        return m_text;
    }
    // Streams the value itself, so use it for text that may appear in full; Length is the
    // counterpart for names, numbers and the like.
    void Text(const char *label, const Pmx::CStringT<char> &value) {
        if (!value.IsEmpty()) Next() << label << value;
    }
    // Skips empty values before Next is called, so no comma is left behind. With an empty name and
    // a set number, the output starts directly with "number = ".
    void Length(const char *label, const Pmx::CStringT<char> &value) {
        if (!value.IsEmpty()) Next() << label << TextLengthNote(value);
    }
    std::string str() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    // False until the first piece, which is why that one gets no comma.
    bool m_any = false;
};

// Returns label and separator along with the word, so that an unlisted status can yield "" and
// drop out of the service dump without leaving a bare label.
const char *ServiceStatusText(int32_t status) {
    switch (status) {
    case KRCSIPServiceStatusIdle:
        return ", status = Idle";
    case KRCSIPServiceStatusRegistering:
        return ", status = Registering";
    case KRCSIPServiceStatusRegFailed:
        return ", status = RegFailed";
    case KRCSIPServiceStatusRegistered:
        return ", status = Registered";
    case KRCSIPServiceStatusRinging:
        return ", status = Ringing";
    case KRCSIPServiceStatusCallingOut:
        return ", status = CallingOut";
    case KRCSIPServiceStatusInCall:
        return ", status = InCall";
    }
    return "";
}

// The words end in a space because the address note follows directly. Type 1 gives "static " and
// then the note; an unlisted type gives the note alone.
const char *AddressTypeWord(int32_t type) {
    switch (type) {
    case 0:
        return "unknown ";
    case 1:
        return "static ";
    case 2:
        return "detect ";
    }
    return "";
}
} // namespace

Pmx::CStringT<char> StringFromKRCSIPCallSpamType(KRCSIPCallSpamType value) {
    // There is no default case, so values outside the enum drop out of the switch and are
    // formatted below: 42 becomes "unknownSIPCallSpamType(42)".
    switch (value) {
    case KRCSIPCallSpamTypeNone:
        return "None";
    case KRCSIPCallSpamTypeNotSpam:
        return "NotSpam";
    case KRCSIPCallSpamTypeSpam:
        return "Spam";
    case KRCSIPCallSpamTypeMaybeSpam:
        return "MaybeSpam";
    }
    Pmx::CStringT<char> text;
    // Format takes variable arguments, and the cast makes the argument exactly the int that %d
    // expects.
    text.Format("unknownSIPCallSpamType(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCSIPCallAttestLevel(KRCSIPCallAttestLevel value) {
    // Same scheme as for the spam type: named values return early, other numbers end up in the
    // formatted text.
    switch (value) {
    case KRCSIPCallAttestLevelUndefined:
        return "Undefined";
    case KRCSIPCallAttestLevelA:
        return "A";
    case KRCSIPCallAttestLevelB:
        return "B";
    case KRCSIPCallAttestLevelC:
        return "C";
    }
    Pmx::CStringT<char> text;
    text.Format("unknownSIPCallAttestLevel(%d)", static_cast<int>(value));
    return text;
}

// Writes an empty string when all three fields are empty, so a surrounding label such as "from =
// [" is followed directly by its closing bracket.
std::ostream &operator<<(std::ostream &os, const KRCSIPCallerID &r) {
    PieceWriter pieces;
    pieces.Length("name = ", r.name);
    pieces.Length("number = ", r.number);
    pieces.Length("extensionID = ", r.extensionID);
    return os << pieces.str();
}

std::ostream &operator<<(std::ostream &os, const KRCEmergencyCall &r) {
    // The parts after the brace start with their own space. Without an address and with two custom
    // numbers the text is "{ locationPermission = ", the flag word, then ", customEmergencyNumbers
    // count = 2 }".
    os << "{";
    if (r.address)
        os << " address = " << AddressTypeWord(r.address.Get().type) << TextLengthNote(r.address.Get().address) << ",";
    return os << " locationPermission = " << DumpBoolWord(r.locationPermission)
              << ", customEmergencyNumbers count = " << r.customEmergencyNumbers.size() << " }";
}

// The two names are written even when empty, unlike the PBX members further down, which appear
// only when they hold something.
std::ostream &operator<<(std::ostream &os, const KRCSIPService &r) {
    os << "displayName = " << TextLengthNote(r.displayName) << ", userName = " << TextLengthNote(r.userName)
       << ServiceStatusText(r.status) << ", responseCode = " << r.responseCode
       << ", responseDescription = " << r.responseDescription;
    if (r.cloudPBXServiceInfo) {
        const KRCCloudPBXServiceInfo &pbx = r.cloudPBXServiceInfo.Get();
        // Marks that PBX info was present, even if all its members turn out to be empty.
        os << ", parsing PBX service info";
        if (!pbx.extension.IsEmpty()) os << ", extension = " << TextLengthNote(pbx.extension);
        if (!pbx.companyNumber.IsEmpty()) os << ", companyNumber = " << TextLengthNote(pbx.companyNumber);
        // Lists are given by size, so the direct numbers and caller IDs themselves stay out of the
        // text.
        if (!pbx.directNumbers.empty()) os << ", directNumbers count = " << pbx.directNumbers.size();
        if (!pbx.countryCode.IsEmpty()) os << ", countryCode = " << TextLengthNote(pbx.countryCode);
        if (!pbx.countryName.IsEmpty()) os << ", countryName = " << TextLengthNote(pbx.countryName);
        if (!pbx.areaCode.IsEmpty()) os << ", areaCode = " << TextLengthNote(pbx.areaCode);
        if (!pbx.callerIDs.empty()) os << ", callerIDs count = " << pbx.callerIDs.size();
        if (!pbx.formattedCompanyNumber.IsEmpty())
            os << ", formattedCompanyNumber = " << TextLengthNote(pbx.formattedCompanyNumber);
        if (!pbx.formattedDirectNumbers.empty())
            os << ", formattedDirectNumbers count = " << pbx.formattedDirectNumbers.size();
        if (pbx.emergencyCall) os << ", emergencyCall = " << pbx.emergencyCall.Get();
    }
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCSIPCallMemberInfo &r) {
    // The name may be empty, so the writer decides which of the remaining pieces comes first.
    PieceWriter pieces;
    pieces.Length("name = ", r.name);
    pieces.Length("number = ", r.number);
    if (r.attestLevel) pieces.Next() << "attestLevel = " << r.attestLevel.Get();
    return os << pieces.str();
}

std::ostream &operator<<(std::ostream &os, const KRCSIPCallConferenceInfo &r) {
    switch (r.role) {
    case 0:
        os << "role = unknown";
        break;
    case 1:
        os << "role = host";
        break;
    case 2:
        os << "role = participant";
        break;
    default:
        break;
    }
    if (!r.hostCallID.IsEmpty()) os << "hostCallID = " << r.hostCallID;
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCSIPCallRedirectInfo &r) {
    static const char *const kEndTypes[] = {"Default",  "Executive", "Queue",  "Receptionist",
                                            "Transfer", "SLG",       "Forward"};
    // The bound 7 is the number of names in the table; extend both together. Code 6 gives
    // "Forward", and codes outside 0 to 6 write no type.
    if (r.endType >= 0 && r.endType < 7) os << "endType = " << kEndTypes[r.endType];
    if (!r.endName.IsEmpty()) os << "endName = " << TextLengthNote(r.endName);
    if (!r.endNumber.IsEmpty()) os << "endNumber = " << TextLengthNote(r.endNumber);
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCSIPCallTransferInfo &r) {
    // 0 is a real kind, blind, and unknown is -1, so a zero here does not mean that the type is
    // missing. Codes other than -1 to 3 write nothing.
    switch (r.type) {
    case 0:
        os << ", type = blind";
        break;
    case 1:
        os << ", type = warm";
        break;
    case 2:
        os << ", type = warm complete";
        break;
    case 3:
        os << ", type = voicemail";
        break;
    case -1:
        os << ", type = unknown";
        break;
    default:
        break;
    }
    // Carries its own comma like the types above, so the text starts with a separator whichever
    // part comes first.
    if (!r.peerURI.IsEmpty()) os << ", peerURI = " << TextLengthNote(r.peerURI);
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCSIPCallInfo &r) {
    PieceWriter pieces;
    pieces.Length("callID = ", r.callID);
    pieces.Length("peerName = ", r.peerName);
    pieces.Length("peerNumber = ", r.peerNumber);
    pieces.Length("peerURI = ", r.peerURI);
    // Has no condition, so the dump of a call is never empty, even when the optional parts are all
    // missing.
    pieces.Next() << "isIncomingCall = " << DumpBoolWord(r.isIncomingCall);
    if (r.selfInfo) pieces.Next() << "selfInfo = [" << r.selfInfo.Get() << "]";
    if (r.conferenceInfo) pieces.Next() << "conferenceInfo = [" << r.conferenceInfo.Get() << "]";
    if (!r.remoteMembers.empty()) {
        // Next is called once for the whole list and its stream is kept, because calling it again
        // inside the loop would add a second comma. The loop writes its own separators: two
        // members give "remoteMembers = [[first], [second]]".
        std::ostream &out = pieces.Next();
        out << "remoteMembers = [";
        for (size_t i = 0; i < r.remoteMembers.size(); ++i)
            out << (i ? ", [" : "[") << r.remoteMembers[i] << "]";
        out << "]";
    }
    // The test is for presence, and Get is reached only when the time was set.
    if (r.elapsedCallTime) pieces.Next() << "elapsedCallTime = " << r.elapsedCallTime.Get();
    pieces.Text("relatedCallID = ", r.relatedCallID);
    pieces.Length("transfer from = ", r.transferFrom);
    pieces.Length("originalPeerUri = ", r.originalPeerUri);
    if (r.peerSpamType) pieces.Next() << "peerSpamType = " << r.peerSpamType.Get();
    if (r.peerAttestLevel) pieces.Next() << "peerAttestLevel = " << r.peerAttestLevel.Get();
    if (r.redirectInfo) pieces.Next() << "redirectInfo = [" << r.redirectInfo.Get() << "]";
    // Needs no brackets here, since the emergency dump brings its own braces.
    if (r.emergencyCall) pieces.Next() << "emergencyCall = " << r.emergencyCall.Get();
    return os << pieces.str();
}

} // namespace KRC
