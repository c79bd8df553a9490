#pragma once
// SIP service and SIP call records: registration state, cloud PBX numbers, emergency-call settings
// and one SIP call with its peers.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace KRC {

enum KRCSIPCallSpamType : int32_t {
    KRCSIPCallSpamTypeNone = 0,
    KRCSIPCallSpamTypeNotSpam = 1,
    KRCSIPCallSpamTypeSpam = 2,
    KRCSIPCallSpamTypeMaybeSpam = 3,
};
Pmx::CStringT<char> StringFromKRCSIPCallSpamType(KRCSIPCallSpamType value);

// Attestation level of the caller's identity.
enum KRCSIPCallAttestLevel : int32_t {
    KRCSIPCallAttestLevelUndefined = -1,
    KRCSIPCallAttestLevelA = 0,
    KRCSIPCallAttestLevelB = 1,
    KRCSIPCallAttestLevelC = 2,
};
Pmx::CStringT<char> StringFromKRCSIPCallAttestLevel(KRCSIPCallAttestLevel value);

enum KRCSIPServiceStatus : int32_t {
    KRCSIPServiceStatusIdle = 0,
    KRCSIPServiceStatusRegistering = 4,
    KRCSIPServiceStatusRegFailed = 5,
    KRCSIPServiceStatusRegistered = 6,
    KRCSIPServiceStatusRinging = 10,
    KRCSIPServiceStatusCallingOut = 20,
    KRCSIPServiceStatusInCall = 50,
};

// Status of a SIP call, numbered as the room protocol numbers it.
enum KRCSIPCallStatus : int32_t {
    KRCSIPCallStatusInit = 0,
    KRCSIPCallStatusCallOutFailed = 5,
    KRCSIPCallStatusIncoming = 15,
    KRCSIPCallStatusRinging = 20,
    KRCSIPCallStatusNotFound = 21,
    KRCSIPCallStatusBusy = 22,
    KRCSIPCallStatusDeclined = 23,
    KRCSIPCallStatusNotAvailable = 24,
    KRCSIPCallStatusTimeout = 25,
    KRCSIPCallStatusAccepted = 26,
    KRCSIPCallStatusHold = 27,
    KRCSIPCallStatusInCall = 28,
    KRCSIPCallStatusTerminated = 29,
    KRCSIPCallStatusRemoteHold = 30,
    KRCSIPCallStatusBothHold = 31,
    KRCSIPCallStatusSessionInProgress = 33,
    KRCSIPCallStatusStayOnPhone = 34,
};

// type: how the address was obtained: 0 unknown, 1 static, 2 detected.
struct KRCEmergencyCallAddress {
    int32_t type = 0;
    Pmx::CStringT<char> address;
};

// Emergency-call settings of the SIP account or of a call.
struct KRCEmergencyCall {
    Pmx::OptionalField<KRCEmergencyCallAddress> address;
    int32_t locationPermission = 0; // the room may use its location for emergency calls
    std::vector<Pmx::CStringT<char>> customEmergencyNumbers;
};

// A calling identity, or a party of a call-history entry.
struct KRCSIPCallerID {
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> number;
    Pmx::CStringT<char> extensionID;
};

// The room's numbers in the cloud phone system.
struct KRCCloudPBXServiceInfo {
    Pmx::CStringT<char> extension;
    Pmx::CStringT<char> companyNumber;
    std::vector<Pmx::CStringT<char>> directNumbers;
    Pmx::CStringT<char> countryCode;
    Pmx::CStringT<char> countryName;
    Pmx::CStringT<char> areaCode;
    std::vector<KRCSIPCallerID> callerIDs; // identities the room may call out with
    Pmx::CStringT<char> formattedCompanyNumber;
    std::vector<Pmx::CStringT<char>> formattedDirectNumbers;
    int32_t isEnabled = 0; // the service info's enabled state is 1
    int64_t flags = 0;     // option bits of the service, passed on unchanged
    Pmx::OptionalField<KRCEmergencyCall> emergencyCall;
};

// The room's SIP service state.
struct KRCSIPService {
    KRCSIPServiceStatus status{};
    Pmx::CStringT<char> userName;
    Pmx::CStringT<char> displayName;
    int32_t responseCode = 0;
    Pmx::CStringT<char> responseDescription;
    Pmx::OptionalField<KRCCloudPBXServiceInfo> cloudPBXServiceInfo;
};

// One participant of a SIP call.
struct KRCSIPCallMemberInfo {
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> number;
    Pmx::OptionalField<int32_t> attestLevel;
};

// The room's part in a conference call, numbered as the room numbers it.
enum KRCSIPCallConferenceRole : int32_t {
    KRCSIPCallConferenceRoleUnknown = 0,
    KRCSIPCallConferenceRoleHost = 1,
    KRCSIPCallConferenceRoleParticipant = 2,
};

struct KRCSIPCallConferenceInfo {
    KRCSIPCallConferenceRole role = KRCSIPCallConferenceRoleUnknown;
    Pmx::CStringT<char> hostCallID;
};

// Where a redirected call ended, numbered as the room numbers it.
enum KRCSIPCallThirdpartyType : int32_t {
    KRCSIPCallThirdpartyTypeDefault = 0,
    KRCSIPCallThirdpartyTypeExecutive = 1,
    KRCSIPCallThirdpartyTypeQueue = 2,
    KRCSIPCallThirdpartyTypeReceptionist = 3,
    KRCSIPCallThirdpartyTypeTransfer = 4,
    KRCSIPCallThirdpartyTypeSLG = 5,
    KRCSIPCallThirdpartyTypeForward = 6,
};

struct KRCSIPCallRedirectInfo {
    KRCSIPCallThirdpartyType endType = KRCSIPCallThirdpartyTypeDefault;
    Pmx::CStringT<char> endName;
    Pmx::CStringT<char> endNumber;
};

// How a call is transferred; 0-3 as the room numbers them, -1 unknown.
enum KRCSIPCallTransferInfoType : int32_t {
    KRCSIPCallTransferInfoTypeUnknown = -1,
    KRCSIPCallTransferInfoTypeBlind = 0,
    KRCSIPCallTransferInfoTypeWarm = 1,
    KRCSIPCallTransferInfoTypeWarmComplete = 2,
    KRCSIPCallTransferInfoTypeVoicemail = 3,
};

struct KRCSIPCallTransferInfo {
    // Unknown until the room or the caller names a type: a 0 would read as a blind transfer (the room's answer to a
    // cancelled warm transfer carries a type that has no name here and leaves it unknown).
    KRCSIPCallTransferInfoType type = KRCSIPCallTransferInfoTypeUnknown;
    Pmx::CStringT<char> peerURI;
};

// One SIP call.
struct KRCSIPCallInfo {
    KRCSIPCallStatus status{};
    Pmx::CStringT<char> callID;
    Pmx::CStringT<char> peerName;
    Pmx::CStringT<char> peerNumber;
    Pmx::CStringT<char> peerURI;
    int32_t isIncomingCall = 0;
    Pmx::OptionalField<KRCSIPCallMemberInfo> selfInfo;
    Pmx::OptionalField<KRCSIPCallConferenceInfo> conferenceInfo;
    std::vector<KRCSIPCallMemberInfo> remoteMembers;
    Pmx::OptionalField<int64_t> elapsedCallTime;
    Pmx::CStringT<char> relatedCallID;
    Pmx::CStringT<char> transferFrom;
    Pmx::CStringT<char> originalPeerUri;
    Pmx::OptionalField<int32_t> peerSpamType;    // a KRCSIPCallSpamType
    Pmx::OptionalField<int32_t> peerAttestLevel; // a KRCSIPCallAttestLevel
    Pmx::OptionalField<KRCSIPCallRedirectInfo> redirectInfo;
    Pmx::OptionalField<KRCEmergencyCall> emergencyCall;
};

std::ostream &operator<<(std::ostream &os, const KRCSIPCallerID &r);
std::ostream &operator<<(std::ostream &os, const KRCSIPService &r);
std::ostream &operator<<(std::ostream &os, const KRCEmergencyCall &r);
std::ostream &operator<<(std::ostream &os, const KRCSIPCallMemberInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCSIPCallConferenceInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCSIPCallRedirectInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCSIPCallInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCSIPCallTransferInfo &r);

} // namespace KRC
